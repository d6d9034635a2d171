// The sample shop's support queues: customers' tickets with their threads, disputes
// about its parcels, return requests with their decisions and the customers'
// questions on its products. Pictures of replies are multipart parts kept on this
// server. Only an account with a shop is answered; the sample seller (09120000002)
// starts with a history of each kind, any other shop with empty queues.
#include "../account/sandbox_account.h"
#include "../catalog/sample_catalog.h"
#include "../sandbox_server.h"
#include "../sandbox_text.h"

using namespace SandboxAnswers;

namespace {
const char kSupportSampleSeller[] = "09120000002";

using SandboxText::s;

QString fieldOf(const QList<SandboxPart> &parts, const char *name)
{
    for (const SandboxPart &p : parts)
        if (!p.isFile && p.name == QLatin1String(name))
            return QString::fromUtf8(p.content);
    return QString();
}

SandboxJson message(int id, const char *body, bool bySeller, const char *author, qint64 minutesAgo,
                    SandboxJson attachments = SandboxJson::array())
{
    return {{"id", id},           {"body", body},
            {"is_seller", bySeller}, {"author_name", author ? SandboxJson(author) : SandboxJson(nullptr)},
            {"attachments", std::move(attachments)}, {"created_at", isoAgo(minutesAgo * 60)}};
}

void setTicketActions(SandboxJson &ticket)
{
    const bool closed = ticket["status"] == "closed";
    ticket["actions"] = {{"reply", !closed}, {"close", !closed}, {"reopen", closed}};
}

void setTicketStatus(SandboxJson &ticket, const char *status)
{
    const bool closed = QLatin1String(status) == QLatin1String("closed");
    ticket["status"] = status;
    ticket["status_label"] = closed ? "بسته شده" : (QLatin1String(status) == QLatin1String("answered") ? "پاسخ داده شده" : "باز");
    ticket["status_color"] = closed ? "gray" : (QLatin1String(status) == QLatin1String("answered") ? "success" : "info");
    setTicketActions(ticket);
}

SandboxJson sampleTickets()
{
    SandboxJson a = {{"number", "T-1024"},
                     {"subject", "تأخیر در ارسال سفارش"},
                     {"priority", "high"},
                     {"customer_name", "مریم احمدی"},
                     {"order", {{"number", "KLV-140312-0042"}}},
                     {"created_at", isoAgo(26 * 3600)},
                     {"updated_at", isoAgo(300 * 60)},
                     {"messages",
                      {message(1, "سلام، سفارشم سه روز است ثبت شده ولی هنوز ارسال نشده. لطفاً پیگیری کنید.", false,
                               "مریم احمدی", 26 * 60),
                       message(2, "سلام، پوزش می‌خواهیم. بسته امروز به پست تحویل می‌شود و کد رهگیری را همین‌جا می‌فرستیم.",
                               true, "رضا نیک‌نام", 25 * 60),
                       message(3, "ممنون، منتظرم.", false, "مریم احمدی", 300)}}};
    setTicketStatus(a, "open");
    SandboxJson b = {{"number", "T-1031"},
                     {"subject", "فاکتور رسمی برای شرکت"},
                     {"priority", "normal"},
                     {"customer", {{"name", "شرکت آرین‌تجارت"}}},
                     {"created_at", isoAgo(2 * 3600)},
                     {"messages",
                      {message(1, "برای سفارش‌های شرکت فاکتور رسمی با کد اقتصادی صادر می‌کنید؟", false, nullptr, 120)}}};
    setTicketStatus(b, "open");
    SandboxJson c = {{"number", "T-0987"},
                     {"subject", "رنگ کالا با تصویر فرق داشت"},
                     {"priority", "low"},
                     {"customer_name", "حسین رضایی"},
                     {"order", {{"number", "KLV-140301-0008"}}},
                     {"created_at", isoAgo(9 * 86400)},
                     {"updated_at", isoAgo(7 * 86400)},
                     {"messages",
                      {message(1, "رنگ گوشی کمی تیره‌تر از عکس است.", false, "حسین رضایی", 9 * 1440),
                       message(2, "تصاویر را با نور روز دوباره گرفتیم؛ اگر مایل باشید کالا را عوض می‌کنیم.", true,
                               "رضا نیک‌نام", 8 * 1440),
                       message(3, "نه ممنون، مشکلی نیست.", false, "حسین رضایی", 7 * 1440)}}};
    setTicketStatus(c, "closed");
    return SandboxJson::array({a, b, c});
}

SandboxJson sampleDisputes()
{
    SandboxJson a = {{"number", "D-77"},
                     {"vendor_order_number", "KLV-140305-0090-2"},
                     {"reason", "damaged"},
                     {"reason_label", "کالا آسیب‌دیده رسیده"},
                     {"description", "شیشهٔ چراغ هنگام تحویل شکسته بود و مشتری عکس آن را فرستاده است."},
                     {"status", "open"},
                     {"status_label", "در حال بررسی"},
                     {"status_color", "warning"},
                     {"customer_name", "سارا محمدی"},
                     {"created_at", isoAgo(7 * 3600)},
                     {"messages",
                      {message(1, "بسته که رسید شیشهٔ چراغ شکسته بود. عکسش را فرستادم.", false, "سارا محمدی", 420),
                       {{"id", 2},
                        {"body", "فروشندهٔ گرامی، لطفاً توضیح و مستندات بسته‌بندی را ارسال کنید."},
                        {"author_type", "staff"},
                        {"author_label", "داور کلوارو"},
                        {"created_at", isoAgo(400 * 60)}}}},
                     {"actions", {{"reply", true}}}};
    SandboxJson b = {{"number", "D-61"},
                     {"vendor_order_number", "KLV-140220-0311-1"},
                     {"reason_label", "کالا نرسیده"},
                     {"status", "resolved"},
                     {"status_label", "بسته شده"},
                     {"customer_name", "علی کاظمی"},
                     {"created_at", isoAgo(20 * 86400)},
                     {"messages",
                      {message(1, "کالا هنوز نرسیده است.", false, "علی کاظمی", 20 * 1440),
                       message(2, "کد رهگیری پست: ۱۲۳۴۵۶۷۸۹۰۱۲؛ بسته دیروز تحویل شده است.", true, "رضا نیک‌نام",
                               19 * 1440)}}};
    return SandboxJson::array({a, b});
}

SandboxJson history(const char *label, qint64 minutesAgo, const char *note = nullptr)
{
    return {{"label", label}, {"note", note ? SandboxJson(note) : SandboxJson(nullptr)}, {"at", isoAgo(minutesAgo * 60)}};
}

SandboxJson sampleReturns(SampleCatalog &catalog)
{
    auto item = [&catalog](int productId, const char *variant) {
        const SampleProduct *p = catalog.product(productId);
        SandboxJson out = {{"name", p ? s(p->name) : "کالا"},
                           {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(productId))}};
        if (variant)
            out["variant_label"] = variant;
        return out;
    };
    SandboxJson photo = catalog.image(QStringLiteral("p"), QStringLiteral("3-1"));
    return SandboxJson::array({
        {{"id", 12},
         {"number", "R-2405"},
         {"vendor_order_number", "KLV-140309-0017-1"},
         {"item", item(3, "مشکی")},
         {"quantity", 1},
         {"reason", "defective"},
         {"reason_label", "کالا معیوب است"},
         {"description", "دکمهٔ پاور کار نمی‌کند و گوشی گاهی خودبه‌خود خاموش می‌شود."},
         {"status", "requested"},
         {"refund_amount", 18900000},
         {"customer_name", "مریم احمدی"},
         {"photos", {photo, "https://example.com/not-a-photo-object.jpg"}},
         {"histories", {history("ثبت درخواست توسط مشتری", 190)}},
         {"created_at", isoAgo(190 * 60)},
         {"actions", {{"approve", true}, {"reject", true}}}},
        {{"id", 11},
         {"number", "R-2398"},
         {"vendor_order_number", "KLV-140306-0102-1"},
         {"item", item(7, nullptr)},
         {"quantity", 2},
         {"reason", "wrong_item"},
         {"reason_label", "کالای اشتباه ارسال شده"},
         {"status", "approved"},
         {"refund_amount", 7400000},
         {"customer", {{"name", "نیما فرهادی"}}},
         {"seller_note", "لطفاً کالا را در جعبهٔ اصلی بفرستید."},
         {"histories", {history("ثبت درخواست توسط مشتری", 3 * 1440), history("تأیید فروشنده", 2 * 1440, "لطفاً کالا را در جعبهٔ اصلی بفرستید.")}},
         {"created_at", isoAgo(3 * 86400)},
         {"actions", {{"receive", true}}}},
        {{"id", 9},
         {"number", "R-2310"},
         {"vendor_order_number", "KLV-140228-0044-1"},
         {"item", item(12, "۱۲۸ گیگابایت")},
         {"quantity", 1},
         {"reason", "not_as_described"},
         {"reason_label", "با توضیحات فروشگاه یکسان نبود"},
         {"status", "refunded"},
         {"refund_amount", 5600000},
         {"customer_name", "زهرا قاسمی"},
         {"histories",
          {history("ثبت درخواست توسط مشتری", 12 * 1440), history("تأیید فروشنده", 11 * 1440),
           history("دریافت کالا", 8 * 1440), history("بازگشت مبلغ", 7 * 1440)}},
         {"created_at", isoAgo(12 * 86400)}},
        {{"id", 7},
         {"number", "R-2277"},
         {"vendor_order_number", "KLV-140215-0009-1"},
         {"item", item(18, nullptr)},
         {"quantity", 1},
         {"reason", "changed_mind"},
         {"reason_label", "منصرف شدم"},
         {"status", "rejected"},
         {"customer_name", "امید صادقی"},
         {"seller_note", "ساعت پس از فعال‌سازی و ثبت در حساب کاربری قابل بازگشت نیست."},
         {"histories",
          {history("ثبت درخواست توسط مشتری", 20 * 1440),
           history("رد فروشنده", 19 * 1440, "ساعت پس از فعال‌سازی و ثبت در حساب کاربری قابل بازگشت نیست.")}},
         {"created_at", isoAgo(20 * 86400)}},
    });
}

SandboxJson sampleQuestions(SampleCatalog &catalog)
{
    auto question = [&catalog](int id, int productId, const char *body, const char *asker, qint64 minutesAgo,
                               const char *answer) {
        const SampleProduct *p = catalog.product(productId);
        return SandboxJson{{"id", id},
                           {"product", {{"name", p ? s(p->name) : "کالا"},
                                        {"image", catalog.image(QStringLiteral("p"), QStringLiteral("%1-0").arg(productId))}}},
                           {"body", body},
                           {"user_name", asker},
                           {"answer", answer ? SandboxJson({{"body", answer}}) : SandboxJson(nullptr)},
                           {"created_at", isoAgo(minutesAgo * 60)},
                           {"actions", {{"answer", true}}}};
    };
    return SandboxJson::array({
        question(301, 3, "آیا این گوشی از دو سیم‌کارت پشتیبانی می‌کند؟", "مهسا کریمی", 80, nullptr),
        question(302, 7, "گارانتی این کالا چند ماه است و از طرف چه شرکتی است؟", "پویا جعفری", 240, nullptr),
        question(303, 12, "شارژر داخل جعبه هست یا باید جدا بخرم؟", "کاربر کلوارو", 26 * 60, nullptr),
        question(304, 3, "با شارژر سریع ۳۳ واتی سازگار است؟", "لیلا حسینی", 3 * 1440, "بله، تا ۳۳ وات شارژ سریع را پشتیبانی می‌کند."),
        question(305, 18, "بند ساعت قابل تعویض است؟", "رضا موسوی", 5 * 1440,
                 "بله، بند ۲۲ میلی‌متری استاندارد دارد و با هر بند هم‌اندازه عوض می‌شود."),
    });
}

SandboxResponse supportRefused(const QString &account)
{
    if (account.isEmpty())
        return signInFirst();
    return SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
}

// The support data of the request's shop, made on first use; null (with the refusal
// to send) for a guest or an account without a shop.
SandboxJson *supportOf(SandboxServer &server, const SandboxRequest &request, SandboxResponse &refusal)
{
    const QString account = SandboxAccount::of(server).accountOf(request);
    auto &seller = server.state()["seller"];
    if (account.isEmpty() || !seller["shops"].contains(s(account))) {
        refusal = supportRefused(account);
        return nullptr;
    }
    auto &all = seller["support"];
    if (!all.contains(s(account))) {
        SampleCatalog &catalog = SampleCatalog::of(server);
        const bool sample = account == QLatin1String(kSupportSampleSeller);
        all[s(account)] = {{"tickets", sample ? sampleTickets() : SandboxJson::array()},
                           {"disputes", sample ? sampleDisputes() : SandboxJson::array()},
                           {"returns", sample ? sampleReturns(catalog) : SandboxJson::array()},
                           {"questions", sample ? sampleQuestions(catalog) : SandboxJson::array()}};
    }
    return &all[s(account)];
}

SandboxJson *byKey(SandboxJson &list, const char *key, const SandboxJson &value)
{
    for (auto &item : list)
        if (item[key] == value)
            return &item;
    return nullptr;
}

// The list rows: records without their threads.
SandboxJson withoutMessages(const SandboxJson &list)
{
    SandboxJson rows = SandboxJson::array();
    for (SandboxJson row : list) {
        row.erase("messages");
        rows.push_back(std::move(row));
    }
    return rows;
}

int nextMessageId(const SandboxJson &record)
{
    int id = 0;
    for (const auto &m : record["messages"])
        id = std::max(id, m.value("id", 0));
    return id + 1;
}

// A reply of the shop: the text and the pictures of a multipart body; none when both are empty.
std::optional<SandboxJson> sellerReply(SandboxServer &server, const SandboxRequest &request, const SandboxJson &record,
                                       const char *textField)
{
    const QList<SandboxPart> parts = sandboxMultipart(request);
    const SandboxJson attachments = SandboxAccount::of(server).attachmentsOf(parts, QStringLiteral("attachments[]"));
    const QString text = fieldOf(parts, textField).trimmed();
    if (text.isEmpty() && attachments.empty())
        return std::nullopt;
    return SandboxJson{{"id", nextMessageId(record)},
                       {"body", s(text)},
                       {"is_seller", true},
                       {"author_name", "رضا نیک‌نام"},
                       {"attachments", attachments},
                       {"created_at", isoAgo(0)}};
}

SandboxResponse emptyReply()
{
    return invalid({{"body", {"متن پاسخ یا تصویر را وارد کنید."}}});
}

void setReturnStatus(SandboxJson &r, const char *status, const char *historyLabel, const QString &note)
{
    r["status"] = status;
    r.erase("status_label");
    r.erase("status_color");
    SandboxJson step = history(historyLabel, 0, nullptr);
    if (!note.isEmpty()) {
        step["note"] = s(note);
        r["seller_note"] = s(note);
    }
    r["histories"].push_back(step);
}
} // namespace

static void installSellerSupportRoutes(SandboxServer &server)
{
    // --- tickets ---
    server.route("GET", QStringLiteral("/seller/tickets"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        return data ? page(request, withoutMessages((*data)["tickets"]), 10) : refusal;
    });

    server.route("GET", QStringLiteral("/seller/tickets/{number}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *ticket = byKey((*data)["tickets"], "number", s(request.param(0)));
        return ticket ? SandboxResponse::envelope(*ticket) : notFound(QStringLiteral("تیکت پیدا نشد."));
    });

    // Before the reply: a later route wins, so "reply" is not taken for an action.
    server.route("POST", QStringLiteral("/seller/tickets/{number}/{action}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *ticket = byKey((*data)["tickets"], "number", s(request.param(0)));
        if (!ticket)
            return notFound(QStringLiteral("تیکت پیدا نشد."));
        const QString action = request.param(1);
        if (action != u"close" && action != u"reopen")
            return notFound(QStringLiteral("این کار شناخته نیست."));
        if (!(*ticket)["actions"].value(s(action), false))
            return SandboxResponse::error(422, QStringLiteral("not_allowed"), QStringLiteral("این کار برای این تیکت ممکن نیست."));
        setTicketStatus(*ticket, action == u"close" ? "closed" : "open");
        (*ticket)["updated_at"] = isoAgo(0);
        return SandboxResponse::envelope(*ticket);
    });

    server.route("POST", QStringLiteral("/seller/tickets/{number}/reply"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *ticket = byKey((*data)["tickets"], "number", s(request.param(0)));
        if (!ticket)
            return notFound(QStringLiteral("تیکت پیدا نشد."));
        if (!(*ticket)["actions"].value("reply", false))
            return SandboxResponse::error(422, QStringLiteral("ticket_closed"), QStringLiteral("این تیکت بسته شده است."));
        const auto reply = sellerReply(server, request, *ticket, "message");
        if (!reply)
            return emptyReply();
        (*ticket)["messages"].push_back(*reply);
        (*ticket)["updated_at"] = isoAgo(0);
        setTicketStatus(*ticket, "answered");
        return SandboxResponse::envelope(*ticket);
    });

    // --- disputes ---
    server.route("GET", QStringLiteral("/seller/disputes"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        return data ? page(request, withoutMessages((*data)["disputes"]), 10) : refusal;
    });

    server.route("GET", QStringLiteral("/seller/disputes/{number}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *dispute = byKey((*data)["disputes"], "number", s(request.param(0)));
        return dispute ? SandboxResponse::envelope(*dispute) : notFound(QStringLiteral("پرونده داوری پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/seller/disputes/{number}/reply"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *dispute = byKey((*data)["disputes"], "number", s(request.param(0)));
        if (!dispute)
            return notFound(QStringLiteral("پرونده داوری پیدا نشد."));
        const bool closed = (*dispute)["status"] == "closed" || (*dispute)["status"] == "resolved";
        if (closed)
            return SandboxResponse::error(422, QStringLiteral("dispute_closed"), QStringLiteral("این پرونده بسته شده است."));
        const auto reply = sellerReply(server, request, *dispute, "body");
        if (!reply)
            return emptyReply();
        (*dispute)["messages"].push_back(*reply);
        return SandboxResponse::envelope(*dispute);
    });

    // --- returns ---
    server.route("GET", QStringLiteral("/seller/returns"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        return data ? page(request, (*data)["returns"], 10) : refusal;
    });

    server.route("GET", QStringLiteral("/seller/returns/{id}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *found = byKey((*data)["returns"], "id", request.param(0).toInt());
        return found ? SandboxResponse::envelope(*found) : notFound(QStringLiteral("درخواست مرجوعی پیدا نشد."));
    });

    server.route("POST", QStringLiteral("/seller/returns/{id}/{action}"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *found = byKey((*data)["returns"], "id", request.param(0).toInt());
        if (!found)
            return notFound(QStringLiteral("درخواست مرجوعی پیدا نشد."));
        SandboxJson &r = *found;
        const QString action = request.param(1);
        if (action != u"approve" && action != u"reject" && action != u"receive")
            return notFound(QStringLiteral("این کار شناخته نیست."));
        if (!r["actions"].value(s(action), false))
            return SandboxResponse::error(422, QStringLiteral("not_allowed"), QStringLiteral("این تصمیم برای این مرجوعی ممکن نیست."));
        const SandboxJson body = request.json();
        const QString note = body.is_object() && body.contains("note") && body["note"].is_string()
                                 ? QString::fromStdString(body["note"].get<std::string>()).trimmed()
                                 : QString();
        if (action == u"reject" && note.isEmpty())
            return invalid({{"note", {"دلیل رد را بنویسید."}}});
        if (action == u"approve") {
            setReturnStatus(r, "approved", "تأیید فروشنده", note);
            r["actions"] = {{"receive", true}};
        } else if (action == u"reject") {
            setReturnStatus(r, "rejected", "رد فروشنده", note);
            r["actions"] = SandboxJson::object();
        } else {
            setReturnStatus(r, "received", "دریافت کالا", note);
            r["actions"] = SandboxJson::object();
        }
        return SandboxResponse::envelope(r);
    });

    // --- questions ---
    server.route("GET", QStringLiteral("/seller/questions"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        const bool unanswered = request.queryValue(QStringLiteral("unanswered")) == u"1";
        SandboxJson rows = SandboxJson::array();
        for (const auto &q : (*data)["questions"])
            if (!unanswered || q["answer"].is_null())
                rows.push_back(q);
        return page(request, rows, 10);
    });

    server.route("POST", QStringLiteral("/seller/questions/{id}/answer"), [&server](const SandboxRequest &request) {
        SandboxResponse refusal;
        SandboxJson *data = supportOf(server, request, refusal);
        if (!data)
            return refusal;
        SandboxJson *q = byKey((*data)["questions"], "id", request.param(0).toInt());
        if (!q)
            return notFound(QStringLiteral("پرسش پیدا نشد."));
        const SandboxJson body = request.json();
        const QString text = body.is_object() && body.contains("body") && body["body"].is_string()
                                 ? QString::fromStdString(body["body"].get<std::string>()).trimmed()
                                 : QString();
        if (text.size() < 3)
            return invalid({{"body", {"پاسخ کوتاه است."}}});
        (*q)["answer"] = {{"body", s(text)}, {"status", "pending_review"}};
        return SandboxResponse::envelope(*q);
    });
}
SANDBOX_ROUTES(installSellerSupportRoutes)
