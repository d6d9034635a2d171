/*
 * Stateless rules that turn catalog models into what the content pages show. Brand lists are
 * searched and then bucketed by index letter; a promotion and the current time give its flags and
 * one line of text; seller data becomes follower counts, notices and labels; comment trees are
 * counted and flattened. The methods keep nothing between calls except constant tables, so results
 * depend on the arguments alone.
 */
#include "features/customer/content/content_rules.h"

#include "core/utils/jalali_format.h"
#include "core/utils/persian.h"
#include "features/customer/content/content_texts.h"

#include <algorithm>

QList<Brand> BrandIndex::filter(const QList<Brand> &brands, const QString &query)
{
    const QString q = Persian::normalise(query).trimmed().toLower();
    // A query of blanks only is empty after trimming, so the full list comes back in its own
    // order.
    if (q.isEmpty())
        return brands;
    QList<Brand> out;
    for (const Brand &brand : brands) {
        if (Persian::normalise(brand.name).toLower().contains(q) || brand.nameEn.value_or(QString()).toLower().contains(q))
            out.append(brand);
    }
    return out;
}

QList<BrandGroup> BrandIndex::group(const QList<Brand> &brands)
{
    QList<BrandGroup> groups;
    for (const Brand &brand : brands) {
        const QString letter = brand.indexLetter();
        // Groups first stand in order of first appearance, and brands are appended, so each group
        // keeps the order of the input list.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const BrandGroup &g) { return g.letter == letter; });
        if (it == groups.end())
            groups.append(BrandGroup{letter, {brand}});
        else
            it->brands.append(brand);
    }
    static const QString hash = QStringLiteral("#");
    std::stable_sort(groups.begin(), groups.end(), [](const BrandGroup &a, const BrandGroup &b) {
        // Two "#" letters compare as false both ways, which the sort's strict ordering needs. For
        // "A" and "#" this gives true, for "#" and "A" false.
        if (a.letter == hash || b.letter == hash)
            return b.letter == hash && a.letter != hash;
        return QStringView(a.letter).compare(QStringView(b.letter), Qt::CaseSensitive) < 0;
    });
    return groups;
}

PromotionSchedule PromotionSchedule::of(const Promotion &promotion, const QDateTime &now)
{
    PromotionSchedule s;
    // A start equal to now is no longer upcoming, while an end equal to now already counts as
    // ended.
    s.upcoming = promotion.startsAt && *promotion.startsAt > now;
    s.ended = promotion.endsAt && *promotion.endsAt <= now;
    s.liveCountdown = promotion.isFlash && promotion.endsAt && !s.upcoming && !s.ended;
    // The start text wins over any end text. During a live countdown neither branch runs and the
    // line stays empty.
    if (s.upcoming)
        s.line = ContentTexts::startsFrom(JalaliFormat::formatDateTime(*promotion.startsAt));
    else if (promotion.endsAt && !s.liveCountdown)
        s.line = s.ended ? ContentTexts::ended() : ContentTexts::until(JalaliFormat::formatDateTime(*promotion.endsAt));
    return s;
}

int ShopRules::followers(int serverCount, int adjustment)
{
    return std::max(0, serverCount + adjustment);
}

QString ShopRules::vacationText(const std::optional<SellerVacation> &vacation)
{
    if (!vacation)
        return QString();
    // A blank message falls through to the date or the general notice; any other is returned
    // untrimmed.
    if (vacation->message && !vacation->message->trimmed().isEmpty())
        return *vacation->message;
    if (vacation->until)
        return ContentTexts::vacationUntil(JalaliFormat::formatDate(*vacation->until));
    return ContentTexts::vacationNow();
}

QString ShopRules::sinceText(const std::optional<QString> &since)
{
    if (!since || since->trimmed().isEmpty())
        return QString();
    if (const auto date = JalaliFormat::parse(since->trimmed()))
        return JalaliFormat::formatDateLong(*date);
    return Persian::shownDigits(*since);
}

QString ShopRules::legalLabel(const QString &key)
{
    static const QList<QPair<const char *, const char *>> labels = {
        {"legal_name", "نام قانونی"},
        {"company_name", "نام شرکت"},
        {"type", "نوع فعالیت"},
        {"national_id", "شناسهٔ ملی"},
        {"registration_number", "شمارهٔ ثبت"},
        {"economic_code", "کد اقتصادی"},
        {"enamad", "نماد اعتماد"},
        {"province", "استان"},
        {"city", "شهر"},
        {"address", "نشانی"},
        {"phone", "تلفن"},
        {"email", "ایمیل"},
        {"website", "وب‌سایت"},
        {"postal_code", "کد پستی"},
    };
    for (const auto &[wire, label] : labels)
        if (key == QLatin1String(wire))
            return QString::fromUtf8(label);
    // An unknown key is shown readable: "tax_office" gives "tax office".
    QString shown = key;
    return shown.replace(QLatin1Char('_'), QLatin1Char(' '));
}

int CommentRules::count(const QList<PostComment> &comments)
{
    int n = 0;
    // A comment with two replies, one of them answered once, counts 1 + 2 + 1 = 4.
    for (const PostComment &c : comments)
        n += 1 + count(c.replies);
    return n;
}

namespace {
void appendRows(QList<CommentRow> &out, const QList<PostComment> &comments, int depth, int indent)
{
    for (const PostComment &c : comments) {
        PostComment shown = c;
        // Replies get rows of their own, so the row's copy drops them; the recursion reads them
        // from the untouched original.
        shown.replies.clear();
        out.append(CommentRow{shown, depth, indent});
        // The added step grows and then stays at 60, so depths 0 to 4 stand at 0, 20, 60, 120 and
        // 180.
        appendRows(out, c.replies, depth + 1, indent + 20 * std::min(depth + 1, 3));
    }
}
} // namespace

QList<CommentRow> CommentRules::rows(const QList<PostComment> &comments)
{
    QList<CommentRow> out;
    appendRows(out, comments, 0, 0);
    return out;
}

QString CommentRules::check(const QString &text)
{
    return text.trimmed().size() < 3 ? ContentTexts::commentTooShort() : QString();
}
