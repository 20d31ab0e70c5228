#pragma once

#include "seo/core/ratingservice.h"

// The shipped rating service. Both ratings the window asks for were withdrawn by their owners
// (the citation index and the public PageRank figure are no longer published), so it answers
// at once that the services are gone, without any network traffic.
class RetiredRatingService : public seo::RatingService {
public:
    void rate(const QString &address, Done done) override;
};
