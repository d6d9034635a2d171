// The digital files step's rules without a screen: the display name a new row takes,
// the stored file's name, the upload limit at its bound, the row an upload adds,
// removal by uid and when the switch may be turned.
#include "kelvaro_test.h"

#include "features/seller/products/editor/steps/digital_rules.h"

namespace {
// Rows written as "name/limit" ("-" for no limit), each with a fresh uid.
QList<SpDigitalFile> digitalRulesRows(const QStringList &specs)
{
    QList<SpDigitalFile> rows;
    for (const QString &spec : specs) {
        SpDigitalFile row;
        row.name = spec.section(u'/', 0, 0);
        const QString limit = spec.section(u'/', 1, 1);
        if (limit != u"-")
            row.downloadLimit = limit.toLongLong();
        row.path = QStringLiteral("products/files/1/") + row.name + QStringLiteral(".pdf");
        rows.append(row);
    }
    return rows;
}

QStringList digitalRulesSpecs(const QList<SpDigitalFile> &rows)
{
    QStringList out;
    for (const SpDigitalFile &r : rows)
        out.append(r.name + u'/' + (r.downloadLimit ? QString::number(*r.downloadLimit) : QStringLiteral("-")));
    return out;
}
} // namespace

class TestDigitalRules : public QObject {
    Q_OBJECT
private slots:
    // The text before the last "."; a name whose only "." is its first character, or
    // that has none, stays whole.
    void nameWithoutExtension_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("two dots") << "guide.2024.pdf" << "guide.2024";
        QTest::newRow("one extension") << "report.pdf" << "report";
        QTest::newRow("leading dot only") << ".profile" << ".profile";
        QTest::newRow("leading dot and extension") << ".config.json" << ".config";
        QTest::newRow("no dot") << "README" << "README";
        QTest::newRow("trailing dot") << "notes." << "notes";
        QTest::newRow("Persian name") << "راهنمای نصب.zip" << "راهنمای نصب";
    }
    void nameWithoutExtension()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QCOMPARE(digitalNameWithoutExtension(file), name);
    }

    void lastSegment_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("segment");
        QTest::newRow("stored path") << "products/files/7007/akasi-ba-mobile.mp3" << "akasi-ba-mobile.mp3";
        QTest::newRow("local path") << "/home/seller/کتاب.pdf" << "کتاب.pdf";
        QTest::newRow("no slash") << "guide.pdf" << "guide.pdf";
        QTest::newRow("ends in a slash") << "products/files/" << "";
    }
    void lastSegment()
    {
        QFETCH(QString, path);
        QFETCH(QString, segment);
        QCOMPARE(digitalLastSegment(path), segment);
    }

    // Exactly the limit fits, one byte more does not.
    void uploadLimit_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("limitMb");
        QTest::addColumn<bool>("fits");
        QTest::newRow("200 MiB at 200") << qint64(200) * 1048576 << qint64(200) << true;
        QTest::newRow("200 MiB and a byte at 200") << qint64(200) * 1048576 + 1 << qint64(200) << false;
        QTest::newRow("empty file") << qint64(0) << qint64(200) << true;
        QTest::newRow("1 MiB at 1") << qint64(1048576) << qint64(1) << true;
        QTest::newRow("1 MiB and a byte at 1") << qint64(1048577) << qint64(1) << false;
        QTest::newRow("2 GiB at 2048 (no overflow)") << qint64(2048) * 1048576 << qint64(2048) << true;
    }
    void uploadLimit()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, limitMb);
        QFETCH(bool, fits);
        QCOMPARE(digitalFileFits(bytes, limitMb), fits);
    }

    // The answer's name and size win; a blank name gives the local name without its
    // extension, a missing size the local size, an empty path no path at all.
    void rowFromUpload_data()
    {
        QTest::addColumn<QString>("answerName");
        QTest::addColumn<QString>("answerPath");
        QTest::addColumn<qint64>("answerSize"); // -1: none
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path"); // "" for none
        QTest::addColumn<qint64>("size");
        QTest::newRow("answer's name and size") << "راهنمای کامل" << "products/files/9/guide.pdf" << qint64(5000)
                                                << "guide.pdf" << "راهنمای کامل" << "products/files/9/guide.pdf"
                                                << qint64(5000);
        QTest::newRow("empty name") << "" << "products/files/9/guide.2024.pdf" << qint64(5000) << "guide.2024.pdf"
                                    << "guide.2024" << "products/files/9/guide.2024.pdf" << qint64(5000);
        QTest::newRow("blank name, leading dot") << "  " << "products/files/9/.profile" << qint64(12) << ".profile"
                                                 << ".profile" << "products/files/9/.profile" << qint64(12);
        QTest::newRow("no size in the answer") << "guide" << "products/files/9/guide.pdf" << qint64(-1) << "guide.pdf"
                                               << "guide" << "products/files/9/guide.pdf" << qint64(777);
        QTest::newRow("no path in the answer") << "guide" << "" << qint64(5) << "guide.pdf" << "guide" << ""
                                               << qint64(5);
    }
    void rowFromUpload()
    {
        QFETCH(QString, answerName);
        QFETCH(QString, answerPath);
        QFETCH(qint64, answerSize);
        QFETCH(QString, local);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(qint64, size);
        SpUploadedFile answer;
        answer.name = answerName;
        answer.path = answerPath;
        if (answerSize >= 0)
            answer.size = answerSize;
        const SpDigitalFile first = digitalRowFromUpload(answer, local, 777);
        const SpDigitalFile second = digitalRowFromUpload(answer, local, 777);
        QCOMPARE(first.name, name);
        QCOMPARE(first.path, path.isEmpty() ? std::nullopt : std::optional<QString>(path));
        QCOMPARE(first.size, std::optional<qint64>(size));
        QCOMPARE(first.id, std::nullopt);
        QCOMPARE(first.downloadLimit, std::nullopt);
        QVERIFY(!first.uid.isEmpty());
        QVERIFY(first.uid != second.uid);
    }

    // Only the row with the uid goes; the others keep their uid, typed name and limit.
    void removal_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("removed"); // -1: a uid no row has
        QTest::addColumn<QStringList>("left");
        const QStringList three{QStringLiteral("کتاب اول/3"), QStringLiteral("کتاب دوم/-"), QStringLiteral("کتاب سوم/7")};
        QTest::newRow("second of three") << three << 1
                                         << QStringList{QStringLiteral("کتاب اول/3"), QStringLiteral("کتاب سوم/7")};
        QTest::newRow("first of three") << three << 0
                                        << QStringList{QStringLiteral("کتاب دوم/-"), QStringLiteral("کتاب سوم/7")};
        QTest::newRow("last of three") << three << 2
                                       << QStringList{QStringLiteral("کتاب اول/3"), QStringLiteral("کتاب دوم/-")};
        QTest::newRow("unknown uid") << three << -1 << three;
    }
    void removal()
    {
        QFETCH(QStringList, rows);
        QFETCH(int, removed);
        QFETCH(QStringList, left);
        QList<SpDigitalFile> files = digitalRulesRows(rows);
        QStringList keptUids;
        for (int i = 0; i < files.size(); ++i)
            if (i != removed)
                keptUids.append(files.at(i).uid);
        const QString uid = removed >= 0 ? files.at(removed).uid : QStringLiteral("r0_0");
        QCOMPARE(removeDigitalRow(files, uid), removed >= 0);
        QCOMPARE(digitalRulesSpecs(files), left);
        QStringList uids;
        for (const SpDigitalFile &f : files)
            uids.append(f.uid);
        QCOMPARE(uids, keptUids);
    }

    // A digital product can always be switched off; on only where the shop may sell
    // digital products.
    void switchEnabled_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("allowed, not digital") << true << false << true;
        QTest::newRow("allowed, digital") << true << true << true;
        QTest::newRow("not allowed, digital") << false << true << true;
        QTest::newRow("not allowed, not digital") << false << false << false;
    }
    void switchEnabled()
    {
        QFETCH(bool, allowed);
        QFETCH(bool, digital);
        QFETCH(bool, enabled);
        SpFormOptions options;
        options.digitalAllowed = allowed;
        SpProductForm form;
        form.isDigital = digital;
        QCOMPARE(digitalSwitchEnabled(options, form), enabled);
    }
};

KELVARO_TEST(TestDigitalRules)
#include "test_digital_rules.moc"
