#pragma once

#include <QString>
#include <functional>

// The site ratings the analysis window shows for an address. Every rating service sits behind
// this interface, so that the window never waits on the network itself and tests never reach
// it.
namespace seo {

enum class RatingStatus { Obtained, NotObtained, ServiceGone, NoConnection };

struct Rating {
    RatingStatus status = RatingStatus::NotObtained;
    int value = -1; // meaningful when Obtained
};

struct SiteRatings {
    Rating citationIndex; // the thematic citation index
    Rating pageRank;
};

class RatingService {
public:
    using Done = std::function<void(const SiteRatings &)>;

    virtual ~RatingService() = default;

    // Asks for the ratings of an address and calls done once with them, on the caller's
    // thread. It must not block: a service that asks the network does it in the background.
    virtual void rate(const QString &address, Done done) = 0;
};

// A rating's text beside its label: the value, "?" when it was not obtained, "нет сервиса"
// when its service is closed.
QString ratingText(const Rating &rating);

// What the window tells the user after a request: the closed services, the connection, or
// nothing when at least one rating came or the answers differ.
QString ratingsMessage(const SiteRatings &ratings);

} // namespace seo
