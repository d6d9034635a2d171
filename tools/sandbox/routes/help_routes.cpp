// The help centres of customers ("/help", public) and sellers ("/seller/help", signed
// in only), with search and articles, and the shop's static pages ("/pages/{slug}"),
// among them "seller-terms", the sellers' agreement in the version sellers accept.
#include "../sandbox_server.h"

#include <QDateTime>
#include <QList>

namespace {
// Holds pointers to UTF-8 string literals, so copies are cheap and nothing has to be freed. Slug,
// title and body must be set; summary and updated may be null and are tested before use.
struct SampleArticle {
    const char *slug;
    const char *title;
    const char *summary;
    const char *body;
    // Passed to the client as written, either as a plain date or as a date with a time, so readers
    // must accept both forms.
    const char *updated;
};

// The order of sections and of the articles inside them is the order shown in the index and in
// search results, and it also decides each article's neighbours.
struct SampleSection {
    const char *title;
    // May be null, in which case the index leaves the key out.
    const char *description;
    QList<SampleArticle> articles;
};

// Built on the first call and kept for the life of the program, so the returned reference, and
// pointers taken into it, stay valid. Slugs must be unique within the list, since the lookup stops
// at the first match. Some bodies link to other articles by slug, and the terms page links to
// return-policy, so renaming a slug means changing those links as well.
const QList<SampleSection> &customerSections()
{
    static const QList<SampleSection> sections = {
        {"سفارش و پرداخت",
         "ثبت سفارش، روش‌های پرداخت و پیگیری آن‌ها",
         {{"how-to-order", "چطور سفارش ثبت کنم؟", "از انتخاب کالا تا پرداخت، قدم به قدم.",
           "<p>کالای موردنظر را به سبد خرید اضافه کنید، سپس از صفحهٔ سبد روی «ادامهٔ خرید» بزنید.</p>"
           "<p>نشانی و روش ارسال را انتخاب کنید و با درگاه بانکی یا کیف پول پرداخت کنید.</p>"
           "<ul><li>پرداخت باید ظرف ۳۰ دقیقه انجام شود.</li><li>پس از پرداخت، پیامک تأیید برایتان ارسال می‌شود.</li></ul>"
           "<p>برای روش‌های پرداخت، مطلب <a href=\"https://zendavo.ir/help/payment-methods\">روش‌های پرداخت</a> را ببینید.</p>",
           "2026-11-20"},
          {"payment-methods", "روش‌های پرداخت", "درگاه بانکی، کیف پول و کارت به کارت.",
           "<p>در کلوارو می‌توانید با همهٔ کارت‌های عضو شتاب از درگاه بانکی پرداخت کنید.</p>"
           "<p>موجودی کیف پول هم در صفحهٔ پرداخت قابل استفاده است.</p>",
           "2026-10-02T09:30:00Z"},
          {"track-order", "پیگیری سفارش", nullptr,
           "<p>از بخش <a href=\"https://www.zendavo.ir/track\">پیگیری سفارش</a> با شماره سفارش و موبایل، وضعیت سفارش را ببینید.</p>",
           nullptr}}},
        {"ارسال و تحویل",
         nullptr,
         {{"shipping-times", "زمان ارسال سفارش‌ها", "سفارش‌ها معمولاً ظرف ۱ تا ۳ روز کاری ارسال می‌شوند.",
           "<p>زمان ارسال به موجودی انبار فروشنده و شهر مقصد بستگی دارد.</p>", "2026-09-14"},
          {"shipping-costs", "هزینهٔ ارسال", "هزینهٔ ارسال در صفحهٔ پرداخت محاسبه می‌شود.",
           "<p>برای خریدهای بالای ۵۰۰ هزار تومان، ارسال رایگان است.</p>", "2026-09-14"}}},
        {"بازگشت کالا",
         "شرایط مرجوعی و بازگشت وجه",
         {{"return-policy", "شرایط بازگشت کالا", "تا ۷ روز پس از تحویل می‌توانید کالا را برگردانید.",
           "<p>کالا باید سالم و در بسته‌بندی اصلی باشد.</p><p>درخواست بازگشت را از صفحهٔ سفارش ثبت کنید.</p>",
           "2026-08-01"}}},
    };
    return sections;
}

// Kept apart from the customers' list, so a seller article is never found through the public
// routes. The sign-up article links to first-product by its slug.
const QList<SampleSection> &sellerSections()
{
    static const QList<SampleSection> sections = {
        {"شروع فروش",
         "ثبت‌نام فروشنده و راه‌اندازی فروشگاه",
         {{"seller-signup", "ثبت‌نام فروشنده", "مدارک لازم و مراحل تأیید فروشگاه.",
           "<p>برای ثبت‌نام، کارت ملی و شماره شبا لازم است.</p>"
           "<p>پس از تأیید، مطلب <a href=\"https://zendavo.ir/seller/help/first-product\">افزودن نخستین کالا</a> را بخوانید.</p>",
           "2026-11-01"},
          {"first-product", "افزودن نخستین کالا", "از انتخاب دسته‌بندی تا انتشار کالا.",
           "<p>از منوی کالاها روی «کالای جدید» بزنید و مشخصات را کامل کنید.</p>", "2026-11-03"},
          {"product-photos", "راهنمای عکاسی محصول", "عکس‌هایی که خریدار را مطمئن می‌کنند.",
           "<p>کالا را روی زمینهٔ سفید و در نور روز عکاسی کنید؛ نخستین عکس باید کل کالا را از روبه‌رو نشان دهد.</p>"
           "<ul><li>اندازهٔ هر عکس دست‌کم ۱۰۰۰ در ۱۰۰۰ پیکسل باشد.</li>"
           "<li>برای هر رنگ کالا عکس جداگانه بگذارید تا خریدار رنگ را همان‌طور که هست ببیند.</li>"
           "<li>از نوشته، واترمارک و قاب روی عکس پرهیز کنید.</li></ul>",
           "2026-11-18"}}},
        {"مالی و تسویه",
         nullptr,
         {{"settlements", "تسویه‌حساب‌ها", "زمان‌بندی واریز درآمد فروش.",
           "<p>درآمد هر سفارش ۷ روز پس از تحویل، به حساب شما واریز می‌شود.</p>", "2026-10-10"}}},
    };
    return sections;
}

// The short form of an article, shared by the index, the search results and the previous and next
// links, so a key added here appears in all of them.
SandboxJson linkJson(const SampleArticle &a)
{
    SandboxJson out = {{"slug", a.slug}, {"title", a.title}};
    // A null pointer cannot become a JSON string, so the key is left out when there is no summary.
    if (a.summary)
        out["summary"] = a.summary;
    return out;
}

// Lists articles without their bodies; a reader fetches those one at a time by slug.
SandboxJson indexJson(const QList<SampleSection> &sections)
{
    SandboxJson list = SandboxJson::array();
    for (const SampleSection &s : sections) {
        SandboxJson articles = SandboxJson::array();
        for (const SampleArticle &a : s.articles)
            articles.push_back(linkJson(a));
        SandboxJson section = {{"title", s.title}, {"articles", articles}};
        if (s.description)
            section["description"] = s.description;
        list.push_back(section);
    }
    return {{"sections", list}};
}

// Maps the Arabic yeh (U+064A) and kaf (U+0643) to their Persian forms (U+06CC and U+06A9), which
// look alike but compare as different. A query typed on an Arabic keyboard then finds Persian
// text. Lowering the case matters only for letters that have one, such as Latin. It must be
// applied to both sides of a comparison.
QString normalised(const QString &text)
{
    QString out = text;
    out.replace(QChar(0x064A), QChar(0x06CC)).replace(QChar(0x0643), QChar(0x06A9));
    return out.toLower();
}

// Returns hits in the order of the list, without ranking them.
SandboxJson searchJson(const QList<SampleSection> &sections, const QString &q)
{
    const QString needle = normalised(q.trimmed());
    SandboxJson results = SandboxJson::array();
    for (const SampleSection &s : sections)
        for (const SampleArticle &a : s.articles) {
            // The fields are joined with spaces so that the last word of one does not fuse with
            // the first word of the next. A missing summary counts as empty text, and the body is
            // searched as stored, markup included.
            const QString text = normalised(QString::fromUtf8(a.title) + QLatin1Char(' ') + QString::fromUtf8(a.summary ? a.summary : "")
                                            + QLatin1Char(' ') + QString::fromUtf8(a.body));
            // An empty needle is contained in any text, so without this test a blank query would
            // return all articles instead of none.
            if (needle.isEmpty() || !text.contains(needle))
                continue;
            SandboxJson hit = linkJson(a);
            // A hit names its section because the results form one flat list, where the grouping
            // of the index is lost.
            hit["section"] = {{"title", s.title}};
            results.push_back(hit);
        }
    return {{"results", results}};
}

// Finds an article by its exact slug and builds the full answer, or gives nullopt, which the
// routes turn into a 404. The site text must end in a slash because the slug is appended directly.
std::optional<SandboxJson> articleJson(const QList<SampleSection> &sections, const QString &slug, const QString &site)
{
    // Flattening the sections first lets neighbours cross section borders: shipping-times opens
    // the second section, yet its previous article is track-order, the last of the first. The
    // pointers refer to the caller's list, which must stay in place during the call.
    QList<std::pair<const SampleSection *, const SampleArticle *>> all;
    for (const SampleSection &s : sections)
        for (const SampleArticle &a : s.articles)
            all.append({&s, &a});
    for (int i = 0; i < all.size(); ++i) {
        const auto &[section, a] = all.at(i);
        if (slug != QString::fromUtf8(a->slug))
            continue;
        SandboxJson out = {{"slug", a->slug}, {"title", a->title}, {"section", {{"title", section->title}}}, {"body_html", a->body}};
        if (a->summary)
            out["summary"] = a->summary;
        if (a->updated)
            out["updated_at"] = a->updated;
        // Both keys are always present, with null at the ends: how-to-order has no previous
        // article and return-policy has no next one. Summary and updated_at above are left out
        // instead when they are missing.
        out["prev"] = i > 0 ? linkJson(*all.at(i - 1).second) : SandboxJson();
        out["next"] = i + 1 < all.size() ? linkJson(*all.at(i + 1).second) : SandboxJson();
        out["web_url"] = (site + QString::fromUtf8(a->slug)).toStdString();
        return out;
    }
    return std::nullopt;
}

SandboxResponse helpNotFound()
{
    return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("مطلب موردنظر پیدا نشد."));
}

SandboxResponse helpSignInFirst()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
}

// A static page, again made of pointers to literals. Only updated may be null.
struct SamplePage {
    const char *slug;
    const char *title;
    const char *body;
    const char *updated;
};

// The slugs here are matched after "seller-terms", which the route answers from the server's state
// when it can.
const QList<SamplePage> &pages()
{
    static const QList<SamplePage> list = {
        {"terms", "قوانین و مقررات",
         "<h3>۱. پذیرش قوانین</h3><p>استفاده از کلوارو به معنای پذیرش این قوانین است. این قوانین ممکن است به‌روزرسانی شوند و "
         "نسخهٔ تازه از زمان انتشار معتبر است.</p>"
         "<h3>۲. ثبت سفارش</h3><p>سفارش پس از پرداخت موفق قطعی می‌شود. قیمت‌ها به تومان و با احتساب مالیات بر ارزش افزوده است.</p>"
         "<h3>۳. بازگشت کالا</h3><p>کالا تا ۷ روز پس از تحویل و به شرط سالم بودن بسته‌بندی قابل بازگشت است. جزئیات را در "
         "<a href=\"https://zendavo.ir/help/return-policy\">راهنمای بازگشت کالا</a> ببینید.</p>"
         "<h3>۴. حریم خصوصی</h3><p>اطلاعات شما مطابق <a href=\"https://zendavo.ir/page/privacy\">سیاست حریم خصوصی</a> نگهداری می‌شود.</p>",
         "2026-09-01"},
        {"privacy", "حریم خصوصی",
         "<p>کلوارو اطلاعات تماس و نشانی شما را فقط برای پردازش سفارش‌ها نگه می‌دارد و در اختیار هیچ شخص ثالثی، جز شرکت حمل، "
         "قرار نمی‌دهد.</p><ul><li>رمز عبور به‌صورت رمزنگاری‌شده نگهداری می‌شود.</li>"
         "<li>می‌توانید هر زمان درخواست حذف حساب کاربری خود را ثبت کنید.</li></ul>",
         "2026-07-15T08:00:00Z"},
        {"seller-policy", "قرارداد فروشندگان",
         "<p>فروشنده متعهد است کالای اصل و سالم را با مشخصات درج‌شده ارسال کند و سفارش را حداکثر ظرف ۴۸ ساعت تحویل شرکت حمل دهد.</p>"
         "<p>کارمزد فروش بر اساس دسته‌بندی کالا از مبلغ فروش کسر می‌شود.</p>",
         nullptr},
    };
    return list;
}
} // namespace

static void installHelpRoutes(SandboxServer &server)
{
    // Both addresses are local to this function, so the article routes capture copies; a reference
    // would dangle once the installation is over.
    const QString site = QStringLiteral("https://zendavo.ir/help/");
    const QString sellerSite = QStringLiteral("https://zendavo.ir/seller/help/");

    server.route("GET", QStringLiteral("/help"), [](const SandboxRequest &request) {
        const QString q = request.queryValue(QStringLiteral("q"));
        // The presence of q decides, not its value: "?q=" answers an empty result list, while
        // leaving q out answers the index. The two have different top-level keys, "results" and
        // "sections".
        if (request.query.hasQueryItem(QStringLiteral("q")))
            return SandboxResponse::envelope(searchJson(customerSections(), q));
        return SandboxResponse::envelope(indexJson(customerSections()));
    });
    server.route("GET", QStringLiteral("/help/{slug}"), [site](const SandboxRequest &request) {
        const std::optional<SandboxJson> article = articleJson(customerSections(), request.param(0), site);
        return article ? SandboxResponse::envelope(*article) : helpNotFound();
    });
    server.route("GET", QStringLiteral("/seller/help"), [](const SandboxRequest &request) {
        // Being signed in means here that the request carries a bearer token that is not empty.
        // The test comes before the choice between search and index, so it covers both.
        if (request.bearer().isEmpty())
            return helpSignInFirst();
        if (request.query.hasQueryItem(QStringLiteral("q")))
            return SandboxResponse::envelope(searchJson(sellerSections(), request.queryValue(QStringLiteral("q"))));
        return SandboxResponse::envelope(indexJson(sellerSections()));
    });
    server.route("GET", QStringLiteral("/seller/help/{slug}"), [sellerSite](const SandboxRequest &request) {
        // Checked before the lookup, so without a token an unknown slug answers 401 as well, not
        // 404.
        if (request.bearer().isEmpty())
            return helpSignInFirst();
        const std::optional<SandboxJson> article = articleJson(sellerSections(), request.param(0), sellerSite);
        return article ? SandboxResponse::envelope(*article) : helpNotFound();
    });

    server.route("GET", QStringLiteral("/pages/{slug}"), [&server](const SandboxRequest &request) {
        // The sellers' agreement the seller registration opens: the version sellers accept.
        const SandboxJson &terms = server.state()["seller"]["terms"];
        // Read from the state on each request, so a changed agreement shows at once. If the state
        // holds no terms object, the request falls through to the list below, which has no such
        // slug, and ends in the 404.
        if (request.param(0) == u"seller-terms" && terms.is_object())
            return SandboxResponse::envelope({{"slug", "seller-terms"},
                                              {"title", terms.value("title", "")},
                                              {"body_html", terms.value("html", "")},
                                              {"updated_at", nullptr}});
        for (const SamplePage &p : pages()) {
            if (request.param(0) != QString::fromUtf8(p.slug))
                continue;
            SandboxJson out = {{"slug", p.slug}, {"title", p.title}, {"body_html", p.body}};
            // Unlike the articles, a page always has this key, with null when the date is unknown,
            // as for seller-policy. Both branches are made JSON so that the conditional has a
            // single type.
            out["updated_at"] = p.updated ? SandboxJson(p.updated) : SandboxJson();
            return SandboxResponse::envelope(out);
        }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("صفحهٔ موردنظر پیدا نشد."));
    });
}
// Nothing else in the file refers to the static install function, so the help and page routes
// depend on this line.
SANDBOX_ROUTES(installHelpRoutes)
