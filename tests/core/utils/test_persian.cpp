/*
 * Pins down how text, digits, phone numbers, e-mail addresses and numbers are normalised for
 * storage or comparison and formatted for the screen. Most slots are table driven: a _data slot
 * fills named columns and its partner fetches them by the same name and type, one run per row. Two
 * directions run through the tables: normalising leads to ASCII digits and unified letters, while
 * formatting leads to Persian digits. Phone numbers and masked addresses are also expected inside
 * a left-to-right isolate, which isolated() adds to the expected text.
 */
#include "core/utils/persian.h"

#include <QtTest>
#include <limits>

// Left-to-right isolate around a text.
static QString isolated(const QString &text)
{
    // U+2066 opens the isolate and U+2069 closes it. Without the pair, the groups of a phone
    // number could be reordered inside right-to-left text. Empty input is expected back empty,
    // without the two marks, so those rows do not use this helper.
    return QChar(0x2066) + text + QChar(0x2069);
}

class TestPersian : public QObject {
    Q_OBJECT
private slots:
    void digits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("latin");
        QTest::addColumn<QString>("persian");
        // The input mixes a Persian, an Arabic-Indic and an ASCII digit, which look alike but are
        // different code points; both directions must fold all three.
        QTest::newRow("three digit sets") << QStringLiteral("۱٢3") << QStringLiteral("123") << QStringLiteral("۱۲۳");
        QTest::newRow("letters and astral kept") << QStringLiteral("a۰😀٩ب") << QStringLiteral("a0😀9ب")
                                                  << QStringLiteral("a۰😀۹ب");
        // These are the direct neighbours of the digit ranges: U+06EF and U+06FA around the
        // Persian digits, U+065F and U+066A around the Arabic-Indic ones, "/" and ":" around
        // ASCII. A range check that is off by one would change one of them.
        QTest::newRow("range ends only") << QStringLiteral("\u06EF\u06FA\u065F\u066A/:")
                                         << QStringLiteral("\u06EF\u06FA\u065F\u066A/:")
                                         << QStringLiteral("\u06EF\u06FA\u065F\u066A/:");
        QTest::newRow("empty") << QString() << QString() << QString();
    }
    void digits()
    {
        QFETCH(QString, text);
        QFETCH(QString, latin);
        QFETCH(QString, persian);
        QCOMPARE(Persian::toLatinDigits(text), latin);
        QCOMPARE(Persian::toPersianDigits(text), persian);
    }

    void persianDigitsOfValues_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("absent") << QVariant() << QString();
        // The conversion swaps digits and leaves the point alone, unlike formatNumber() and
        // formatDecimal(), which write "٫".
        QTest::newRow("real keeps ASCII point") << QVariant(12.5) << QStringLiteral("۱۲.۵");
        QTest::newRow("real shortest form") << QVariant(0.1) << QStringLiteral("۰.۱");
        // A default conversion of a double may switch to an exponent such as 1e+06; the plain
        // digits are expected here.
        QTest::newRow("large real plain") << QVariant(1e6) << QStringLiteral("۱۰۰۰۰۰۰");
        QTest::newRow("integer") << QVariant(qint64(-1234)) << QStringLiteral("-۱۲۳۴");
        QTest::newRow("text") << QVariant(QStringLiteral("کد ٣-7")) << QStringLiteral("کد ۳-۷");
    }
    void persianDigitsOfValues()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, expected);
        QCOMPARE(Persian::toPersianDigits(value), expected);
    }

    void normalise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Arabic yeh and alef maksura become Persian yeh, Arabic kaf becomes Persian kaf, and teh
        // marbuta becomes heh, so that words typed on an Arabic keyboard match their Persian
        // spelling.
        QTest::newRow("arabic letter forms") << QStringLiteral("علي كوچك فتى مدرسة")
                                             << QStringLiteral("علی کوچک فتی مدرسه");
        QTest::newRow("digits to ASCII") << QStringLiteral("پلاک ۱۲ و ٣٤") << QStringLiteral("پلاک 12 و 34");
        QTest::newRow("two non-joiners to one") << QStringLiteral("می\u200C\u200Cشود") << QStringLiteral("می\u200Cشود");
        // Each pair of non-joiners becomes one in a single pass, and the result is not scanned
        // again. Three are a pair and a single, giving 1 + 1 = 2; four are two pairs, also giving
        // 2. Collapsing a whole run to one would fail this row and the next.
        QTest::newRow("three non-joiners to two") << QStringLiteral("می\u200C\u200C\u200Cشود")
                                                  << QStringLiteral("می\u200C\u200Cشود");
        QTest::newRow("four non-joiners to two") << QStringLiteral("a\u200C\u200C\u200C\u200Cb")
                                                 << QStringLiteral("a\u200C\u200Cb");
    }
    void normalise()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Persian::normalise(text), expected);
    }

    void mobile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<bool>("valid");
        // The national form has eleven digits starting with 09. The valid rows below reach it from
        // different prefixes, separators and digit sets.
        const QString national = QStringLiteral("09123456789");
        QTest::newRow("+98 with spaces") << QStringLiteral("+98 912 345 6789") << national << true;
        QTest::newRow("0098") << QStringLiteral("0098 912 345 6789") << national << true;
        QTest::newRow("98 without spaces") << QStringLiteral("989123456789") << national << true;
        // A ten-digit number starting with 9 lacks just the leading zero, which is put back.
        QTest::newRow("ten digits") << QStringLiteral("912 345 6789") << national << true;
        QTest::newRow("national with dashes") << QStringLiteral("0912-345-6789") << national << true;
        QTest::newRow("persian digits") << QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹") << national << true;
        QTest::newRow("arabic-indic +98") << QStringLiteral("+٩٨٩١٢٣٤٥٦٧٨٩") << national << true;
        // A leading 98 is not enough to be taken for the country code: these five digits are too
        // few for a mobile number, so they are kept.
        QTest::newRow("short 98 stays") << QStringLiteral("98123") << QStringLiteral("98123") << false;
        // Ten digits get a zero in front when they start with 9; these already start with 0, so
        // the text stays one digit short and is invalid.
        QTest::newRow("ten digits from 09") << QStringLiteral("0912345678") << QStringLiteral("0912345678") << false;
        QTest::newRow("eleven digits from 08") << QStringLiteral("08123456789") << QStringLiteral("08123456789")
                                               << false;
        QTest::newRow("letters only") << QStringLiteral("abc") << QString() << false;
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void mobile()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalised);
        QFETCH(bool, valid);
        // normaliseMobile() returns what digits it finds even when they form no mobile number, so
        // a non-empty result proves nothing; isMobile() gives the verdict, and it is given the raw
        // text here.
        QCOMPARE(Persian::normaliseMobile(text), normalised);
        QCOMPARE(Persian::isMobile(text), valid);
    }

    void formatAndMask_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The missing zero is added first, then the eleven digits are grouped 4-3-4.
        QTest::newRow("format ten digits") << "formatMobile" << QStringLiteral("9123456789")
                                           << isolated(QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹"));
        QTest::newRow("format short kept as typed") << "formatMobile" << QStringLiteral("12345")
                                                    << isolated(QStringLiteral("۱۲۳۴۵"));
        // The six digits make no mobile number, so the typed text is shown with its dash in place
        // and just its digits changed.
        QTest::newRow("format unreadable kept as typed") << "formatMobile" << QStringLiteral("0912-34")
                                                         << isolated(QStringLiteral("۰۹۱۲-۳۴"));
        QTest::newRow("format empty") << "formatMobile" << QString() << QString();
        QTest::newRow("phone mobile") << "formatPhone" << QStringLiteral("+989123456789")
                                      << isolated(QStringLiteral("۰۹۱۲ ۳۴۵ ۶۷۸۹"));
        // A landline keeps its own dash and inner space; the blanks at the ends are removed before
        // the isolate is added.
        QTest::newRow("phone landline trimmed") << "formatPhone" << QStringLiteral("  021-8888 1234 ")
                                                << isolated(QStringLiteral("۰۲۱-۸۸۸۸ ۱۲۳۴"));
        // The first four and last four digits stay and the middle three, 345, become the stars.
        QTest::newRow("mask mobile") << "maskMobile" << QStringLiteral("09123456789")
                                     << isolated(QStringLiteral("۰۹۱۲***۶۷۸۹"));
        QTest::newRow("mask short kept") << "maskMobile" << QStringLiteral("123") << isolated(QStringLiteral("۱۲۳"));
        // Up to two characters before the at sign stay, followed by three stars whatever the
        // length, so the mask does not tell how long the name was.
        QTest::newRow("mask email") << "maskEmail" << QStringLiteral("alice2@example.com")
                                    << isolated(QStringLiteral("al***@example.com"));
        QTest::newRow("mask email two") << "maskEmail" << QStringLiteral("ab@x.io") << isolated(QStringLiteral("ab***@x.io"));
        QTest::newRow("mask email one") << "maskEmail" << QStringLiteral("a@x.io") << isolated(QStringLiteral("a***@x.io"));
        QTest::newRow("mask email digits stay") << "maskEmail" << QStringLiteral("12345@x.io")
                                                << isolated(QStringLiteral("12***@x.io"));
        // Each emoji takes two UTF-16 units, so the two characters kept are four units. Counting
        // units would keep one emoji and lose the other.
        QTest::newRow("mask email astral kept whole") << "maskEmail" << QStringLiteral("😀😀z@x.io")
                                                      << isolated(QStringLiteral("😀😀***@x.io"));
        QTest::newRow("mask email at first") << "maskEmail" << QStringLiteral("@x.io") << isolated(QStringLiteral("@x.io"));
        QTest::newRow("mask email no at") << "maskEmail" << QStringLiteral("plain") << isolated(QStringLiteral("plain"));
        QTest::newRow("ltr empty") << "ltr" << QString() << QString();
        QTest::newRow("ltr text") << "ltr" << QStringLiteral("SKU-1") << isolated(QStringLiteral("SKU-1"));
    }
    void formatAndMask()
    {
        QFETCH(QString, operation);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString actual;
        // The operation column names the function to call, which lets one table serve several
        // functions of the same shape. A name not matched above the last branch runs ltr().
        if (operation == QLatin1String("formatMobile"))
            actual = Persian::formatMobile(text);
        else if (operation == QLatin1String("formatPhone"))
            actual = Persian::formatPhone(text);
        else if (operation == QLatin1String("maskMobile"))
            actual = Persian::maskMobile(text);
        else if (operation == QLatin1String("maskEmail"))
            actual = Persian::maskEmail(text);
        else
            actual = Persian::ltr(text);
        QCOMPARE(actual, expected);
    }

    void isEmail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("shortest") << QStringLiteral("a@b.cd") << true;
        QTest::newRow("blanks around") << QStringLiteral("  a.b@mail.example.com \n") << true;
        QTest::newRow("one letter after point") << QStringLiteral("a@b.c") << false;
        QTest::newRow("space inside") << QStringLiteral("a b@c.de") << false;
        // U+00A0 is not the ASCII space, yet it counts as blank and is refused inside an address.
        QTest::newRow("no-break space inside") << QStringLiteral("a\u00A0b@c.de") << false;
        QTest::newRow("two at signs") << QStringLiteral("a@b@c.de") << false;
        QTest::newRow("no domain point") << QStringLiteral("a@bcde") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isEmail()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(Persian::isEmail(text), valid);
    }

    void formatInteger_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("groups of three") << qint64(1234567) << QStringLiteral("۱٬۲۳۴٬۵۶۷");
        QTest::newRow("no separator below 1000") << qint64(999) << QStringLiteral("۹۹۹");
        QTest::newRow("exact group") << qint64(100000) << QStringLiteral("۱۰۰٬۰۰۰");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("۰");
        QTest::newRow("negative") << qint64(-1000) << QStringLiteral("-۱٬۰۰۰");
        // The magnitude 9223372036854775808 is one more than the largest qint64, so simply
        // negating the value before grouping would overflow.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                                  << QStringLiteral("-۹٬۲۲۳٬۳۷۲٬۰۳۶٬۸۵۴٬۷۷۵٬۸۰۸");
    }
    void formatInteger()
    {
        QFETCH(qint64, value);
        QFETCH(QString, expected);
        QCOMPARE(Persian::formatNumber(value), expected);
    }

    void formatReal_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("negative one decimal") << -1234.56 << QStringLiteral("-۱٬۲۳۴٫۶");
        // One decimal gives 3.0, and a zero decimal is dropped together with its sign.
        QTest::newRow("rounds up to whole") << 2.96 << QStringLiteral("۳");
        QTest::newRow("half tenth away from zero") << 0.05 << QStringLiteral("۰٫۱");
        QTest::newRow("whole real") << 1000.0 << QStringLiteral("۱٬۰۰۰");
        // The value rounds to zero, and the minus sign must go with it rather than show as "-۰".
        QTest::newRow("tiny negative is zero") << -0.04 << QStringLiteral("۰");
        // 1e19 lies above the qint64 limit of about 9.22e18, so a cast to an integer before
        // grouping would not be defined.
        QTest::newRow("beyond qint64") << 1e19 << QStringLiteral("۱۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰٬۰۰۰");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("۰");
    }
    void formatReal()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(Persian::formatNumber(value), expected);
    }

    // One rule for every digit on screen: Persian digits and "٫" in Persian text and
    // numbers, ASCII digits in a Latin run (model, SKU, code). Applying it again to
    // its result changes nothing.
    void shownDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Persian sentence") << QStringLiteral("تبدیل 120 امتیاز") << QStringLiteral("تبدیل ۱۲۰ امتیاز");
        QTest::newRow("Arabic-Indic digits") << QStringLiteral("٣ روز پیش") << QStringLiteral("۳ روز پیش");
        // Digits also change from Persian to ASCII: ۹۸۱ directly follows the Latin letter Z and
        // belongs to the model name, whatever language surrounds it.
        QTest::newRow("model inside a Persian name") << QStringLiteral("گوشی سامسونگ مدل Z۹۸۱ Pro")
                                                     << QStringLiteral("گوشی سامسونگ مدل Z981 Pro");
        QTest::newRow("code glued to letters") << QStringLiteral("HI۱۱۲") << QStringLiteral("HI112");
        QTest::newRow("ticket number") << QStringLiteral("#TK-3101") << QStringLiteral("#TK-3101");
        QTest::newRow("order code in Persian text") << QStringLiteral("سفارش ZD-۱۴۰۳۰۱-۸۱۲۰")
                                                    << QStringLiteral("سفارش ZD-140301-8120");
        QTest::newRow("number between Latin words") << QStringLiteral("گوشی iPhone ۱۵ Pro Max")
                                                    << QStringLiteral("گوشی iPhone 15 Pro Max");
        // The number follows a Latin word and nothing Persian comes after it, so it joins that
        // run, and its "٫" turns into an ASCII point.
        QTest::newRow("number ending a Latin run") << QStringLiteral("کابل USB ۳٫۰") << QStringLiteral("کابل USB 3.0");
        // The same kind of number followed by a Persian word counts as Persian; the text on both
        // sides decides, not just the word before.
        QTest::newRow("number between Latin and Persian") << QStringLiteral("Galaxy 128 گیگ")
                                                          << QStringLiteral("Galaxy ۱۲۸ گیگ");
        QTest::newRow("punctuation ends a Latin run") << QStringLiteral("#TK-3101 · 5 روز پیش · 2")
                                                      << QStringLiteral("#TK-3101 · ۵ روز پیش · ۲");
        QTest::newRow("line break ends a Latin run") << QStringLiteral("Pro\n5") << QStringLiteral("Pro\n۵");
        QTest::newRow("rating with a point") << QStringLiteral("۴.۰") << QStringLiteral("۴٫۰");
        QTest::newRow("decimal in Persian text") << QStringLiteral("وزن 1.25 کیلو") << QStringLiteral("وزن ۱٫۲۵ کیلو");
        // A single point between digits is a decimal sign and becomes "٫", as in 1.25 above; two
        // points mark a date, so they stay.
        QTest::newRow("date keeps its points") << QStringLiteral("1403.02.12") << QStringLiteral("۱۴۰۳.۰۲.۱۲");
        QTest::newRow("date with slashes and time") << QStringLiteral("1403/02/12 - 13:30")
                                                    << QStringLiteral("۱۴۰۳/۰۲/۱۲ - ۱۳:۳۰");
        QTest::newRow("point ending a sentence") << QStringLiteral("۳ عدد.") << QStringLiteral("۳ عدد.");
        QTest::newRow("signed bare number") << QStringLiteral("+120") << QStringLiteral("+۱۲۰");
        QTest::newRow("Latin decimal sign") << QStringLiteral("v2٫5") << QStringLiteral("v2.5");
        QTest::newRow("e-mail address") << QStringLiteral("ali99@mail.ir") << QStringLiteral("ali99@mail.ir");
        QTest::newRow("isolated number") << QStringLiteral("\u2066۰۹۱۲ 345\u2069")
                                         << QStringLiteral("\u2066۰۹۱۲ ۳۴۵\u2069");
        QTest::newRow("astral symbol beside a number") << QStringLiteral("😀 5") << QStringLiteral("😀 ۵");
        QTest::newRow("empty") << QString() << QString();
    }
    void shownDigits()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Persian::shownDigits(text), expected);
        // The expected text is also a valid input: ASCII digits in its Latin runs must not turn
        // Persian, nor its "٫" change on a second pass.
        QCOMPARE(Persian::shownDigits(expected), expected);
    }

    void decimalAndParagraph()
    {
        // One decimal is the default, and a zero decimal is kept, where formatNumber() drops it.
        QCOMPARE(Persian::formatDecimal(4.0), QStringLiteral("۴٫۰"));
        QCOMPARE(Persian::formatDecimal(3.96, 1), QStringLiteral("۴٫۰"));
        QCOMPARE(Persian::formatDecimal(12.345, 2), QStringLiteral("۱۲٫۳۵"));
        QCOMPARE(Persian::formatDecimal(std::numeric_limits<double>::infinity()), QStringLiteral("۰٫۰"));
        // A line that begins with a code but is Persian reads right to left; one that
        // already does, and one without Persian letters, are kept.
        const QString rlm(QChar(0x200F));
        // Text direction is usually taken from the first strong letter, here the T of TK, so a
        // right-to-left mark is put in front.
        QCOMPARE(Persian::rtlParagraph(QStringLiteral("#TK-1 · ۵ روز پیش")), rlm + QStringLiteral("#TK-1 · ۵ روز پیش"));
        // The search for the first strong letter skips isolated text, so it finds the Persian word
        // and no mark is needed.
        QCOMPARE(Persian::rtlParagraph(isolated(QStringLiteral("TK-1")) + QStringLiteral(" تیکت")),
                 isolated(QStringLiteral("TK-1")) + QStringLiteral(" تیکت"));
        QCOMPARE(Persian::rtlParagraph(QStringLiteral("سفارش ZD-1")), QStringLiteral("سفارش ZD-1"));
        QCOMPARE(Persian::rtlParagraph(QStringLiteral("Galaxy S23")), QStringLiteral("Galaxy S23"));
        QCOMPARE(Persian::rtlParagraph(QString()), QString());
    }

    void count()
    {
        QCOMPARE(Persian::count(3, QStringLiteral("کالا")), QStringLiteral("۳ کالا"));
        QCOMPARE(Persian::count(12000, QStringLiteral("نظر")), QStringLiteral("۱۲٬۰۰۰ نظر"));
    }
};

#include "kelvaro_test.h"
#include "test_persian.moc"
KELVARO_TEST(TestPersian)
