/*
 * Turns site ratings into the texts the analysis window shows: one per rating, and one overall
 * message.
 */
#include "seo/core/ratingservice.h"

namespace seo {

QString ratingText(const Rating &rating) {
    switch (rating.status) {
    case RatingStatus::Obtained:
        return QString::number(rating.value);
    case RatingStatus::ServiceGone:
        return QStringLiteral("нет сервиса");
    case RatingStatus::NotObtained:
    case RatingStatus::NoConnection:
        break;
    }
    return QStringLiteral("?");
}

QString ratingsMessage(const SiteRatings &ratings) {
    const RatingStatus a = ratings.citationIndex.status;
    const RatingStatus b = ratings.pageRank.status;
    // A message appears only when both ratings share the same failure. Mixed statuses, e.g. one
    // gone and one without connection, give an empty message.
    if (a == RatingStatus::ServiceGone && b == RatingStatus::ServiceGone)
        return QStringLiteral("Сервисы тИЦ и PageRank закрыты: оценки сайта больше не выдаются.");
    if (a == RatingStatus::NoConnection && b == RatingStatus::NoConnection)
        return QStringLiteral("Проверьте подключение к интернету!");
    return QString();
}

} // namespace seo
