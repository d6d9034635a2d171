// Qt's own texts in Persian: the catalogues installed at start-up translate what the
// system's file, save and print dialogs and the standard buttons show.
#include "kelvaro_test.h"

#include "core/platform/qt_translations.h"

#include <QCoreApplication>
#include <QTranslator>

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void qtTextsArePersian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("persian");
        // Context and source text must match the catalogue entry exactly, including the & that
        // marks the shortcut key; otherwise translate returns the source.
        QTest::newRow("standard button") << "QPlatformTheme" << "Cancel" << QStringLiteral("انصراف");
        QTest::newRow("open dialog") << "QFileDialog" << "&Open" << QStringLiteral("&بازکردن");
        QTest::newRow("save dialog") << "QFileDialog" << "&Save" << QStringLiteral("&ذخیره");
        QTest::newRow("print dialog") << "QPrintDialog" << "Print" << QStringLiteral("چاپ");
    }
    void qtTextsArePersian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, persian);
        // translate takes plain character pointers, so the bytes are kept in named variables that
        // outlive both calls.
        const QByteArray c = context.toLatin1();
        const QByteArray s = source.toLatin1();
        // With nothing installed the source text comes back. This also shows that the row before
        // left no translator behind.
        QCOMPARE(QCoreApplication::translate(c.constData(), s.constData()), source);
        const QList<QTranslator *> installed =
            installQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Persian, QLocale::Iran));
        QVERIFY2(!installed.isEmpty(), "no catalogue of Qt's texts (tools/setup.sh installs qt6-translations-l10n)");
        // The text is read while the translators are installed but compared after their removal,
        // because a failed comparison leaves the method at once and would let them affect later
        // rows.
        const QString shown = QCoreApplication::translate(c.constData(), s.constData());
        for (QTranslator *t : installed) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QCOMPARE(shown, persian);
    }
};

KELVARO_TEST(TestQtTranslations)
#include "test_qt_translations.moc"
