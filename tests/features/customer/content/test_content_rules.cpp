// The content pages' own rules: the brand index's letters, order and search; a
// promotion card's schedule line; what a shop's header and about tab say; and how a
// post's comment thread is counted, laid out and checked before sending.
#include "kelvaro_test.h"

#include "core/utils/jalali_format.h"
#include "features/customer/content/content_rules.h"
#include "features/customer/content/content_texts.h"

#include <QTimeZone>

namespace {
// "name/latin name/letter;..." with "-" for an absent latin name or letter.
QList<Brand> brandsOf(const QString &spec)
{
    // Slugs are numbered by position from b1, so the expected texts can name a brand by its place
    // in the spec. An empty part is stored as an empty string, while "-" leaves the field unset;
    // the grouping has to cope with both.
    QList<Brand> out;
    int n = 0;
    for (const QString &entry : spec.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('/'));
        Brand b;
        b.name = parts.value(0);
        b.slug = QStringLiteral("b%1").arg(++n);
        if (parts.value(1) != u"-")
            b.nameEn = parts.value(1);
        if (parts.value(2) != u"-")
            b.letter = parts.value(2);
        out.append(b);
    }
    return out;
}

// "letter=slug,slug letter=slug ..."
QString groupsText(const QList<BrandGroup> &groups)
{
    // Writes the groups as one line, so a single comparison covers the letters, the order of the
    // groups and the order of brands inside each.
    QStringList out;
    for (const BrandGroup &g : groups) {
        QStringList slugs;
        for (const Brand &b : g.brands)
            slugs << b.slug;
        out << g.letter + QLatin1Char('=') + slugs.join(QLatin1Char(','));
    }
    return out.join(QLatin1Char(' '));
}

// The user name is the same for each comment; the tests tell comments apart by id.
PostComment commentOf(qint64 id, QList<PostComment> replies = {})
{
    PostComment c;
    c.id = id;
    c.userName = QStringLiteral("کاربر");
    c.replies = std::move(replies);
    return c;
}
} // namespace

class TestContentRules : public QObject {
    Q_OBJECT
private slots:
    void brandGroups_data()
    {
        QTest::addColumn<QString>("brands");
        QTest::addColumn<QString>("groups");
        // Bose carries the server's small "b" and Beats gets a capital "B" from its latin name.
        // They stay two groups, and "B" comes first because its code is lower.
        QTest::newRow("the server's letter is kept as sent")
            << QStringLiteral("بوز/Bose/b;Beats/Beats/-") << QStringLiteral("B=b2 b=b1");
        QTest::newRow("a latin name is trimmed and upper-cased") << QStringLiteral("اپل/  apple /-") << QStringLiteral("A=b1");
        // The spec ends in a slash, so the letter is set but empty. It must fall through to the
        // latin name rather than make a group without a letter.
        QTest::newRow("an empty server letter counts as none") << QStringLiteral("اپل/apple/") << QStringLiteral("A=b1");
        QTest::newRow("a persian name without latin name") << QStringLiteral("سامسونگ/-/-") << QStringLiteral("س=b1");
        // The latin name is set but holds only spaces, so nothing is left after trimming and the
        // Persian name supplies the letter.
        QTest::newRow("blank latin name falls back to the name") << QStringLiteral("هیرا/   /-") << QStringLiteral("ه=b1");
        // The codes are U+0622 for آ, U+0628 for ب and U+0698 for ژ, which gives the expected
        // order after the latin X.
        QTest::newRow("latin before persian, persian by code unit")
            << QStringLiteral("ژیلت/-/-;آدیداس/-/-;Xiaomi/-/-;بوتان/-/-")
            << QStringLiteral("X=b3 آ=b2 ب=b4 ژ=b1");
        // The first brand's name is a single space and the fifth's is empty, so neither has a
        // letter and both land under "#". By code "#" (0x23) would precede "&" (0x26), "3" (0x33)
        // and "A" (0x41), hence the rule that moves it to the end.
        QTest::newRow("other first letters by code, # last although it sorts first")
            << QStringLiteral(" /-/-;3M/-/-;&Co/-/-;Apple/-/-;//-")
            << QStringLiteral("&=b3 3=b2 A=b4 #=b1,b5");
        // Acer stays behind Asus and آریا, as brands are not sorted inside their group. آریا joins
        // "A" through its latin name.
        QTest::newRow("a group keeps the list order") << QStringLiteral("Asus/-/-;آریا/Aria/-;Acer/-/-")
                                                      << QStringLiteral("A=b1,b2,b3");
    }
    void brandGroups()
    {
        QFETCH(QString, brands);
        QFETCH(QString, groups);
        QCOMPARE(groupsText(BrandIndex::group(brandsOf(brands))), groups);
    }

    void brandSearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("slugs");
        // b1 written with the Persian yeh, b2 with a latin name in small letters.
        QTest::newRow("empty: all, in order") << QStringLiteral("  ") << QStringList{"b1", "b2", "b3"};
        // The query has the Arabic yeh (U+064A) where the name has the Persian one (U+06CC). The
        // two look alike but differ as characters, so a plain comparison would find nothing.
        QTest::newRow("arabic yeh finds the persian yeh") << QStringLiteral("شيائومي") << QStringList{"b1"};
        QTest::newRow("capitals find a small latin name") << QStringLiteral("APPLE") << QStringList{"b2"};
        QTest::newRow("surrounding spaces are dropped") << QStringLiteral("  اپل ") << QStringList{"b2"};
        // Three letters of a longer name are enough, so the search does not ask for the whole
        // name.
        QTest::newRow("a part of the name") << QStringLiteral("ست") << QStringList{"b3"};
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << QStringList{};
    }
    void brandSearch()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, slugs);
        // Only b2 has a latin name, so the other two also show that a brand without one can be
        // searched.
        const QList<Brand> all = brandsOf(QStringLiteral("شیائومی/-/-;اپل/apple/-;ستاره/-/-"));
        QStringList found;
        for (const Brand &b : BrandIndex::filter(all, query))
            found << b.slug;
        QCOMPARE(found, slugs);
    }

    void promotionSchedule_data()
    {
        QTest::addColumn<bool>("flash");
        QTest::addColumn<int>("startHours"); // from now; 999 for none
        QTest::addColumn<int>("endHours");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("line"); // "start", "end", "ended" or ""
        // While the countdown runs the text line stays empty, so the card does not give the end
        // twice.
        QTest::newRow("flash sale under way") << true << -1 << 2 << true << "";
        // With the same hours, the flag alone decides between a live countdown and the line with
        // the end date.
        QTest::newRow("the same without the flash flag") << false << -1 << 2 << false << "end";
        QTest::newRow("flash sale that has ended") << true << -5 << -1 << false << "ended";
        // The end equals the current moment here. The end itself is outside the promotion, so no
        // countdown at zero appears.
        QTest::newRow("ending right now has ended") << true << -5 << 0 << false << "ended";
        // A start still ahead takes precedence over both the flash flag and the known end.
        QTest::newRow("starts tomorrow") << true << 24 << 48 << false << "start";
        QTest::newRow("no dates at all") << true << 999 << 999 << false << "";
        // It is under way, but without an end there is nothing to count down to, and no line is
        // shown either.
        QTest::newRow("flash sale without an end") << true << -1 << 999 << false << "";
    }
    void promotionSchedule()
    {
        QFETCH(bool, flash);
        QFETCH(int, startHours);
        QFETCH(int, endHours);
        QFETCH(bool, live);
        QFETCH(QString, line);
        // The current time is fixed and handed to the rule, so the rows do not depend on when the
        // test runs. A start of 24 hours means 2 June at 12:00 UTC.
        const QDateTime now = QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC);
        Promotion p;
        p.isFlash = flash;
        // The dates are optional: 999 leaves one unset, which is not the same as a date far away.
        if (startHours != 999)
            p.startsAt = now.addSecs(startHours * 3600);
        if (endHours != 999)
            p.endsAt = now.addSecs(endHours * 3600);
        const PromotionSchedule s = PromotionSchedule::of(p, now);
        QCOMPARE(s.liveCountdown, live);
        // The dates are read without a check, so a row expecting "start" or "end" must give that
        // date and not 999. An empty line in the row leaves the expected text empty.
        QString expected;
        if (line == u"start")
            expected = QStringLiteral("شروع از ") + JalaliFormat::formatDateTime(*p.startsAt);
        else if (line == u"end")
            expected = QStringLiteral("تا ") + JalaliFormat::formatDateTime(*p.endsAt);
        else if (line == u"ended")
            expected = QStringLiteral("به پایان رسیده");
        QCOMPARE(s.line, expected);
    }

    void shopFollowersNeverGoBelowZero()
    {
        // The second argument is the change to the count: 0 + 1 gives 1 and 1 - 1 gives 0, while 0
        // - 1 is held at 0.
        QCOMPARE(ShopRules::followers(0, 1), 1);
        QCOMPARE(ShopRules::followers(1, -1), 0);
        QCOMPARE(ShopRules::followers(0, -1), 0);
    }

    void shopTexts()
    {
        // The cases climb in precedence: no vacation gives no text, a bare one the general
        // sentence, an end date a sentence with that date, and the shop's own message beats them
        // all.
        SellerVacation vacation;
        QCOMPARE(ShopRules::vacationText(std::nullopt), QString());
        QCOMPARE(ShopRules::vacationText(vacation), QStringLiteral("این فروشگاه در حال حاضر در مرخصی است."));
        // The message is now present but empty, which must read the same as having none instead of
        // showing a blank notice.
        vacation.message = QString();
        QCOMPARE(ShopRules::vacationText(vacation), QStringLiteral("این فروشگاه در حال حاضر در مرخصی است."));
        // The expected text formats this same value, so the test fixes the wording around the date
        // and leaves the calendar conversion to the formatter.
        vacation.until = QDateTime(QDate(2024, 3, 20), QTime(20, 30), Qt::UTC);
        QCOMPARE(ShopRules::vacationText(vacation),
                 QStringLiteral("این فروشگاه تا ") + JalaliFormat::formatDate(*vacation.until) + QStringLiteral(" در مرخصی است."));
        // The end date is still set from the step above, so this shows the message winning over
        // it.
        vacation.message = QStringLiteral("تا پایان عید تعطیلیم.");
        QCOMPARE(ShopRules::vacationText(vacation), QStringLiteral("تا پایان عید تعطیلیم."));

        // A date in either form reads as a long Jalali date; anything else is shown as
        // written, with Persian digits.
        const QString longDate = JalaliFormat::formatDateLong(*JalaliFormat::parse(QStringLiteral("2019-04-21")));
        QCOMPARE(ShopRules::sinceText(QStringLiteral("2019-04-21")), longDate);
        QCOMPARE(ShopRules::sinceText(QStringLiteral("2019-04-21T10:00:00Z")),
                 JalaliFormat::formatDateLong(*JalaliFormat::parse(QStringLiteral("2019-04-21T10:00:00Z"))));
        // A year alone is not taken as a date, so it keeps its form and only the digits change.
        QCOMPARE(ShopRules::sinceText(QStringLiteral("1398")), QStringLiteral("۱۳۹۸"));
        QCOMPARE(ShopRules::sinceText(QStringLiteral("  ")), QString());
        QCOMPARE(ShopRules::sinceText(std::nullopt), QString());

        // Known keys have a Persian label. An unknown one is shown as its own key with the
        // underscore turned into a space, so a new detail from the server still gets a readable
        // heading.
        QCOMPARE(ShopRules::legalLabel(QStringLiteral("national_id")), QStringLiteral("شناسهٔ ملی"));
        QCOMPARE(ShopRules::legalLabel(QStringLiteral("website")), QStringLiteral("وب‌سایت"));
        QCOMPARE(ShopRules::legalLabel(QStringLiteral("activity_field")), QStringLiteral("activity field"));
    }

    void aThreadIsCountedAndIndentedByDepth()
    {
        // Three comments with two replies each; one reply has a reply of its own.
        QList<PostComment> thread;
        // The ids tell the place: comment 10 has the replies 11 and 12, and 99 hangs below 11.
        for (int i = 0; i < 3; ++i) {
            QList<PostComment> replies{commentOf(i * 10 + 1), commentOf(i * 10 + 2)};
            if (i == 1)
                replies[0].replies = {commentOf(99)};
            thread << commentOf(i * 10, replies);
        }
        // Replies count at every depth: 3 comments, 6 replies and 1 reply to a reply make 10.
        QCOMPARE(CommentRules::count(thread), 10);
        QCOMPARE(ContentTexts::commentsHeading(CommentRules::count(thread)), QStringLiteral("دیدگاه‌ها (۱۰)"));
        QCOMPARE(ContentTexts::commentsHeading(0), QStringLiteral("دیدگاه‌ها"));
        const QList<CommentRow> rows = CommentRules::rows(thread);
        QStringList order;
        for (const CommentRow &r : rows)
            order << QString::number(r.comment.id);
        // Each comment is followed by its whole branch before the next sibling, so 99 stands
        // between 11 and 12.
        QCOMPARE(order, QStringList({"0", "1", "2", "10", "11", "99", "12", "20", "21", "22"}));

        // Each level stands 20 px times its depth (at most 3) in from the one holding it.
        PostComment deep = commentOf(5);
        // Each round wraps the chain so far in a new parent, so the last one made, 0, is outermost
        // and 5 is innermost.
        for (int id = 4; id >= 0; --id)
            deep = commentOf(id, {deep});
        QList<int> indents;
        for (const CommentRow &r : CommentRules::rows({deep}))
            indents << r.indent;
        // The steps add up: 20 and 40 make 60, the third level adds 60 for 120, and from there the
        // step stays at 60, giving 180 and 240.
        QCOMPARE(indents, (QList<int>{0, 20, 60, 120, 180, 240}));
        QCOMPARE(CommentRules::rows({deep}).at(3).depth, 3);
    }

    void aCommentNeedsThreeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        // The raw text is six characters long and would pass an untrimmed check; trimmed, it has
        // two.
        QTest::newRow("two letters among spaces") << QStringLiteral("  خو  ") << true;
        QTest::newRow("three letters") << QStringLiteral(" خوب ") << false;
        QTest::newRow("only spaces") << QStringLiteral("     ") << true;
    }
    void aCommentNeedsThreeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        // An empty result means the text may be sent; otherwise the result is the message to show.
        QCOMPARE(CommentRules::check(text), refused ? QStringLiteral("متن دیدگاه خیلی کوتاه است.") : QString());
    }
};

KELVARO_TEST(TestContentRules)
#include "test_content_rules.moc"
