/*
 * Prepares server HTML for Qt's rich-text renderer by scanning its tags and rewriting text,
 * without building a document tree. HtmlTools::blocks first splits the input into running text and
 * top-level tables, then styles each part, routes its images and adds table attributes. styled,
 * blocks and routeImages share one loop over nextTag, which resumes at the end of the previous
 * tag. HtmlTools::create must have installed the image provider and set the base address before
 * relative images can be resolved.
 */
#include "html_content.h"

#include "core/scope/scope.h"
#include "link_opener.h"
#include "network_image.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QUrl>

namespace {
// A start of -1 means that no further tag was found, which ends the loops over nextTag. For
// "<p>Hi</p>" the two tags are 0 to 3 and 5 to 9, the second one closing.
struct Tag {
    qsizetype start = -1; // index of '<'
    qsizetype end = -1;   // index after '>'
    QString name;         // lower case
    bool closing = false;
};

// The next tag at or after `from`; comments and declarations are skipped.
Tag nextTag(const QString &html, qsizetype from)
{
    qsizetype i = from;
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), i + 4);
            // An unclosed comment ends the scan, so callers copy the rest as plain text.
            if (close < 0)
                return {};
            i = close + 3;
            continue;
        }
        qsizetype j = i + 1;
        const bool closing = j < html.size() && html.at(j) == QLatin1Char('/');
        if (closing)
            ++j;
        const qsizetype nameStart = j;
        while (j < html.size() && (html.at(j).isLetterOrNumber()))
            ++j;
        // No name follows in "a < b" or "<!DOCTYPE", so the search goes on just after this '<'.
        if (j == nameStart) {
            ++i;
            continue;
        }
        // Find the closing '>' outside quotes.
        QChar quote;
        // A '>' inside quotes belongs to the attribute: in <img alt="a > b"> the tag ends at the
        // last '>'.
        qsizetype k = j;
        for (; k < html.size(); ++k) {
            const QChar c = html.at(k);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                break;
            }
        }
        // A tag cut off by the end of the text is not reported and stays in the tail.
        if (k >= html.size())
            return {};
        return {i, k + 1, html.mid(nameStart, j - nameStart).toLower(), closing};
    }
    return {};
}

const QRegularExpression &styleAttribute()
{
    // The leading white space keeps "data-style" from matching. Captures 2, 3 and 4 hold a
    // double-quoted, single-quoted or bare value.
    static const QRegularExpression re(QStringLiteral(R"re(\sstyle\s*=\s*("([^"]*)"|'([^']*)'|([^\s>]+)))re"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString withStyle(const QString &tag, const QString &declarations)
{
    const QRegularExpressionMatch m = styleAttribute().match(tag);
    if (!m.hasMatch()) {
        // The new attribute goes before the end of the tag: <p> gets it at index 2, while "/>" is
        // kept together.
        const qsizetype insertAt = tag.endsWith(QLatin1String("/>")) ? tag.size() - 2 : tag.size() - 1;
        QString out = tag;
        out.insert(insertAt, QStringLiteral(" style=\"%1\"").arg(declarations));
        return out;
    }
    QString existing = m.captured(2);
    if (existing.isEmpty())
        existing = m.captured(3);
    if (existing.isEmpty())
        existing = m.captured(4);
    // The result is wrapped in double quotes, so a value such as 'font-family: "X"' must have its
    // inner quotes changed or it would end the attribute early.
    existing.replace(QLatin1Char('"'), QLatin1Char('\''));
    QString out = tag;
    // Both values go into one arg call, so a "%1" within the first is not taken for a place
    // marker.
    out.replace(m.capturedStart(0), m.capturedLength(0),
                QStringLiteral(" style=\"%1; %2\"").arg(declarations, existing));
    return out;
}

// An empty result means the element needs no style, and styled then copies its tag unchanged.
QString declarationsFor(const QString &name, bool rich, bool nested, bool dark)
{
    if (rich && name == QLatin1String("blockquote")) {
        // The bar is fixed at the right, the side where right-to-left text begins. The tint is the
        // bar's own colour, slightly stronger on dark.
        return QStringLiteral("background-color: %1; border-right: 4px solid #F59E0B; padding: 10px 12px; margin: 12px 0")
            .arg(dark ? QStringLiteral("rgba(245, 158, 11, 0.16)") : QStringLiteral("rgba(245, 158, 11, 0.12)"));
    }
    if (rich && name == QLatin1String("code")) {
        return QStringLiteral("background-color: %1; font-family: monospace; padding: 0 4px")
            .arg(dark ? QStringLiteral("rgba(255, 255, 255, 0.12)") : QStringLiteral("rgba(0, 0, 0, 0.07)"));
    }
    if (rich && (name == QLatin1String("td") || name == QLatin1String("th"))) {
        return QStringLiteral("border: 1px solid %1; padding: 6px 8px; vertical-align: top")
            .arg(dark ? QStringLiteral("rgba(255, 255, 255, 0.18)") : QStringLiteral("rgba(0, 0, 0, 0.14)"));
    }
    if (name == QLatin1String("h1") || name == QLatin1String("h2") || name == QLatin1String("h3"))
        return QStringLiteral("margin: 16px 0 8px; line-height: 1.6");
    if (name == QLatin1String("p"))
        return QStringLiteral("margin: 0 0 12px");
    if (name == QLatin1String("img"))
        return QStringLiteral("border-radius: 16px; max-width: 100%");
    if (name == QLatin1String("a"))
        return QStringLiteral("color: %1").arg(dark ? QStringLiteral("#A78BFA") : QStringLiteral("#7C3AED"));
    if (name == QLatin1String("table")) {
        // Cell borders are drawn by the table in the rich-text renderer.
        QString declarations = rich ? QStringLiteral("border-collapse: collapse; border-style: solid; border-width: 1px; border-color: %1")
                                          .arg(dark ? QStringLiteral("#3A3556") : QStringLiteral("#DCDAE5"))
                                    : QString();
        // A plain nested table gets no declarations at all; a plain outer one gets just the width,
        // without a leading semicolon.
        if (!nested)
            declarations += declarations.isEmpty() ? QStringLiteral("width: 100%") : QStringLiteral("; width: 100%");
        return declarations;
    }
    return {};
}

const QRegularExpression &srcAttribute()
{
    static const QRegularExpression re(QStringLiteral(R"re(\ssrc\s*=\s*("([^"]*)"|'([^']*)'|([^\s>]+)))re"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
} // namespace

bool HtmlContent::isBlank(const QString &html) { return html.trimmed().isEmpty(); }

QString HtmlContent::styled(const QString &html, bool rich, bool nested, bool dark)
{
    QString out;
    out.reserve(html.size() + html.size() / 4);
    qsizetype pos = 0;
    // pos marks how far the input has been copied. Text between tags goes over unchanged, as do
    // closing tags, so "<p>Hi</p>" becomes <p style="margin: 0 0 12px">Hi</p>.
    for (Tag tag = nextTag(html, 0); tag.start >= 0; tag = nextTag(html, tag.end)) {
        out += QStringView(html).mid(pos, tag.start - pos);
        const QString text = html.mid(tag.start, tag.end - tag.start);
        const QString declarations = tag.closing ? QString() : declarationsFor(tag.name, rich, nested, dark);
        out += declarations.isEmpty() ? text : withStyle(text, declarations);
        pos = tag.end;
    }
    out += QStringView(html).mid(pos);
    return out;
}

QList<HtmlBlock> HtmlContent::blocks(const QString &html, bool rich, bool nested)
{
    if (isBlank(html))
        return {};
    if (!rich || nested)
        return {{HtmlBlock::Text, html}};
    QList<HtmlBlock> result;
    qsizetype textStart = 0;
    qsizetype tableStart = -1;
    int depth = 0;
    for (Tag tag = nextTag(html, 0); tag.start >= 0; tag = nextTag(html, tag.end)) {
        if (tag.name != QLatin1String("table"))
            continue;
        if (!tag.closing) {
            // Depth keeps inner tables inside the outer one: the block starts at the first opening
            // tag and ends when the count is back at 0. "A<table>…</table>B" gives text, table,
            // text. A stray closing tag at depth 0 is left in the text.
            if (depth++ == 0)
                tableStart = tag.start;
        } else if (depth > 0 && --depth == 0) {
            const QString before = html.mid(textStart, tableStart - textStart);
            if (!isBlank(before))
                result.append({HtmlBlock::Text, before});
            result.append({HtmlBlock::Table, html.mid(tableStart, tag.end - tableStart)});
            textStart = tag.end;
        }
    }
    // An unclosed table stays in the running text.
    const QString rest = html.mid(textStart);
    if (!isBlank(rest))
        result.append({HtmlBlock::Text, rest});
    return result;
}

QString HtmlContent::routeImages(const QString &html, const QString &provider, int maxWidth, const QUrl &base)
{
    QString out;
    qsizetype pos = 0;
    for (Tag tag = nextTag(html, 0); tag.start >= 0; tag = nextTag(html, tag.end)) {
        // Other tags do not move pos, so they are copied together with the text before the next
        // image.
        if (tag.closing || tag.name != QLatin1String("img"))
            continue;
        out += QStringView(html).mid(pos, tag.start - pos);
        QString text = html.mid(tag.start, tag.end - tag.start);
        const QRegularExpressionMatch m = srcAttribute().match(text);
        QString source;
        if (m.hasMatch()) {
            source = m.captured(2);
            if (source.isEmpty())
                source = m.captured(3);
            if (source.isEmpty())
                source = m.captured(4);
        }
        QUrl url(source.trimmed());
        // Without a valid base a relative source keeps an empty scheme and the image is dropped
        // below.
        if (url.isRelative() && base.isValid())
            url = base.resolved(url);
        const QString scheme = url.scheme().toLower();
        // The match is tested again because an image without a source would otherwise resolve to
        // the base address itself.
        if (m.hasMatch() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
            // The encoded address goes in last: its escapes, such as "%2F", would be read as place
            // markers by a later arg call. A width below 1 is raised to 1.
            const QString routed = QStringLiteral("image://%1/%2/%3")
                                       .arg(provider)
                                       .arg(qMax(1, maxWidth))
                                       .arg(QString::fromLatin1(QUrl::toPercentEncoding(url.toString(QUrl::FullyEncoded))));
            text.replace(m.capturedStart(0), m.capturedLength(0), QStringLiteral(" src=\"%1\"").arg(routed));
            out += text;
        }
        // Images from anywhere else (files, data, other schemes) are left out.
        pos = tag.end;
    }
    out += QStringView(html).mid(pos);
    return out;
}

HtmlTools *HtmlTools::create(QQmlEngine *engine, QJSEngine *)
{
    NetworkImageProvider::installOn(engine);
    auto *tools = new HtmlTools;
    // With no scope the base stays empty, and relative images are then left out.
    if (Scope *scope = Scope::of(engine))
        tools->m_base = linkOpenerProvider(*scope)->webOrigin();
    // The engine deletes the object as its parent; C++ ownership keeps the script garbage
    // collector from deleting it too.
    tools->setParent(engine);
    QJSEngine::setObjectOwnership(tools, QJSEngine::CppOwnership);
    return tools;
}

QVariantList HtmlTools::blocks(const QString &html, bool rich, bool nested, bool dark, int maxImageWidth) const
{
    QVariantList list;
    // Read on each call, so blocks made before a change of layout direction have to be made again.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const auto prepare = [&](const QString &part, bool nestedPart) {
        QString prepared = HtmlContent::styled(part, rich, nestedPart, dark);
        prepared = HtmlContent::routeImages(prepared, NetworkImageProvider::providerId(), maxImageWidth, m_base);
        // The rich-text renderer reads a table's width and direction from attributes,
        // not from style declarations: full-width tables get width="100%", and right
        // to left the first column stands at the right.
        static const QRegularExpression tableTag(QStringLiteral("<table\\b"), QRegularExpression::CaseInsensitiveOption);
        QString attributes;
        if (!nestedPart)
            attributes += QStringLiteral(" width=\"100%\"");
        if (rtl)
            attributes += QStringLiteral(" dir=\"rtl\"");
        // Applies to inner tables of the part as well. Closing tags do not match, since "</table"
        // has a slash after the '<'.
        if (!attributes.isEmpty())
            prepared.replace(tableTag, QStringLiteral("<table") + attributes);
        return rtl ? QStringLiteral("<div dir=\"rtl\">%1</div>").arg(prepared) : prepared;
    };
    for (const HtmlBlock &block : HtmlContent::blocks(html, rich, nested)) {
        QVariantMap entry;
        if (block.kind == HtmlBlock::Table) {
            entry.insert(QStringLiteral("kind"), QStringLiteral("table"));
            // The nested view of the table; measured without and drawn with the
            // full-width style, so that a narrow table still fills the view.
            entry.insert(QStringLiteral("html"), prepare(block.html, true));
            entry.insert(QStringLiteral("fullHtml"), prepare(block.html, false));
        } else {
            entry.insert(QStringLiteral("kind"), QStringLiteral("text"));
            entry.insert(QStringLiteral("html"), prepare(block.html, nested));
        }
        list.append(entry);
    }
    return list;
}
