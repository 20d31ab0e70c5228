/*
 * Answers every request synchronously with both ratings marked gone; a null callback is ignored.
 */
#include "seo/core/retiredratingservice.h"

void RetiredRatingService::rate(const QString &, Done done) {
    if (!done)
        return;
    seo::SiteRatings ratings;
    ratings.citationIndex.status = seo::RatingStatus::ServiceGone;
    ratings.pageRank.status = seo::RatingStatus::ServiceGone;
    done(ratings);
}
