// Every icon a screen names by a literal is in the icon table and drawn by the icon
// font: a name missing from the table, or a code point the font lacks, draws nothing.
#include "kelvaro_test.h"

#include "core/theme/theme.h"
#include "core/widgets/icons.h"

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>

class TestIconNames : public QObject {
    Q_OBJECT
private slots:
    void everyIconNamedInTheScreensIsDrawn()
    {
        Theme::ensureIconFont();
        const QRawFont font = QRawFont::fromFont(QFont(Theme::iconFamily()));
        QVERIFY(font.isValid());
        // "icon: ...", "prefixIcon: ...", "emptyIcon: ..." and the like, up to the end of
        // the binding's expression (a ternary keeps both names).
        static const QRegularExpression binding(QStringLiteral("\\b(?:icon|[a-z]+Icon)\\s*:\\s*([^,;}\\n]*)"));
        static const QRegularExpression literal(QStringLiteral("\"([^\"]*)\""));
        QStringList faults;
        int files = 0;
        int names = 0;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto b = binding.globalMatch(text); b.hasNext();) {
                const QRegularExpressionMatch m = b.next();
                const QString expression = m.captured(1);
                for (auto l = literal.globalMatch(expression); l.hasNext();) {
                    const QRegularExpressionMatch n = l.next();
                    const QString name = n.captured(1);
                    // An empty name shows no icon on purpose; a compared value is no icon.
                    if (name.isEmpty() || expression.left(n.capturedStart()).trimmed().endsWith(QLatin1Char('=')))
                        continue;
                    ++names;
                    const QString glyph = Icons::glyphOf(name);
                    if (glyph.isEmpty())
                        faults << QStringLiteral("%1: %2 is not in the table").arg(path, name);
                    else if (!font.supportsCharacter(glyph.at(0)))
                        faults << QStringLiteral("%1: the font has no glyph for %2").arg(path, name);
                }
            }
        }
        QVERIFY2(files > 100 && names > 100, "the screens' QML files were not found in the resources");
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

KELVARO_TEST(TestIconNames)
#include "test_icon_names.moc"
