/*
 * Turns the server's JSON into the records of the help centre and the static pages. Two local
 * helpers read text by key, one as it stands and one trimmed with blank text reported as absent.
 * The list readers at the end check the container and each entry before handing objects to the
 * record readers, which nest: a section reads its links, an article its section and neighbours. No
 * state is kept between calls.
 */
#include "features/help/help_models.h"

namespace {
// Text made only of spaces counts as absent: "  " gives nullopt and " a " gives "a", so callers
// need to test the optional alone.
std::optional<QString> trimmedText(const JsonValue &object, const char *key)
{
    const QString text = Json::textOf(Json::at(object, key)).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString text(const JsonValue &object, const char *key)
{
    return Json::textOf(Json::at(object, key));
}
} // namespace

QString HelpAudiences::name(HelpAudience audience)
{
    return audience == HelpAudience::Seller ? QStringLiteral("seller") : QStringLiteral("customer");
}

QString HelpAudiences::basePath(HelpAudience audience)
{
    return audience == HelpAudience::Seller ? QStringLiteral("/seller/help") : QStringLiteral("/help");
}

HelpAudience HelpAudiences::fromName(const QString &name)
{
    return name == u"seller" ? HelpAudience::Seller : HelpAudience::Customer;
}

std::optional<HelpLink> HelpLink::fromJson(const JsonValue &value)
{
    // Articles are requested by slug, so an entry without one is refused instead of becoming a
    // link that cannot be followed.
    if (!value.is_object() || text(value, "slug").isEmpty())
        return std::nullopt;
    return fromFields(value);
}

HelpLink HelpLink::fromFields(const JsonValue &object)
{
    HelpLink link;
    link.slug = text(object, "slug");
    link.title = text(object, "title");
    link.summary = trimmedText(object, "summary");
    return link;
}

std::optional<HelpSectionRef> HelpSectionRef::fromJson(const JsonValue &value)
{
    if (!value.is_object())
        return std::nullopt;
    // Being an object is enough: {"title": ""} gives a reference that is present but has an empty
    // title, so presence does not promise a title to show.
    return HelpSectionRef{text(value, "title")};
}

HelpSection HelpSection::fromJson(const JsonValue &object)
{
    HelpSection section;
    section.title = text(object, "title");
    section.description = trimmedText(object, "description");
    const JsonValue &articles = Json::at(object, "articles");
    // Refused links are skipped and the rest keep their order: three entries of which the second
    // has no slug give two links.
    if (articles.is_array())
        for (const JsonValue &entry : articles)
            if (auto link = HelpLink::fromJson(entry))
                section.articles.append(*link);
    return section;
}

HelpSearchResult HelpSearchResult::fromJson(const JsonValue &object)
{
    return HelpSearchResult{HelpLink::fromFields(object), HelpSectionRef::fromJson(Json::at(object, "section"))};
}

HelpArticle HelpArticle::fromJson(const JsonValue &object)
{
    HelpArticle article;
    article.title = text(object, "title");
    article.summary = trimmedText(object, "summary");
    article.section = HelpSectionRef::fromJson(Json::at(object, "section"));
    article.body = text(object, "body_html");
    article.updatedAt = Json::date(Json::at(object, "updated_at"));
    // A null or slugless neighbour becomes nullopt, which is how an article without a previous or
    // next one is told apart.
    article.previous = HelpLink::fromJson(Json::at(object, "prev"));
    article.next = HelpLink::fromJson(Json::at(object, "next"));
    article.webUrl = trimmedText(object, "web_url");
    return article;
}

StaticPage StaticPage::fromJson(const JsonValue &object)
{
    StaticPage page;
    page.title = text(object, "title");
    page.body = text(object, "body_html");
    page.updatedAt = Json::date(Json::at(object, "updated_at"));
    return page;
}

QList<HelpSection> helpSectionsOf(const JsonValue &data)
{
    QList<HelpSection> out;
    const JsonValue &list = Json::at(data, "sections");
    if (list.is_array())
        for (const JsonValue &entry : list)
            if (entry.is_object())
                out.append(HelpSection::fromJson(entry));
    return out;
}

QList<HelpSearchResult> helpResultsOf(const JsonValue &data)
{
    QList<HelpSearchResult> out;
    const JsonValue &list = Json::at(data, "results");
    if (list.is_array())
        for (const JsonValue &entry : list)
            if (entry.is_object())
                out.append(HelpSearchResult::fromJson(entry));
    return out;
}
