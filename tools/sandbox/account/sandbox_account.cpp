/*
 * Holds what the sandbox server knows about a customer beyond signing in, and gives the helpers
 * that turn it into answers. A request is matched to an account through the shop; the profile then
 * comes from the server's state, and the lists (orders, tickets, wallet and so on) from m_data,
 * which dataOf fills on first use. The sample customer's lists are seeded at that moment, the
 * others start empty. Wallet balance and unread count sit in the profile but follow from the
 * lists, so walletMove and syncUnread keep the two in step. Multipart bodies are split into parts,
 * whose files are kept under generated names and handed back as URLs.
 */
#include "sandbox_account.h"

#include "../catalog/sample_catalog.h"
#include "../shop/sandbox_shop.h"
#include "../sandbox_text.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <array>

namespace {
using SandboxText::s;

// Reads one quoted parameter out of a header value: for form-data; name="photo"; filename="a.png"
// and the name filename it returns a.png. A missing parameter and a value without its closing
// quote both give an empty array, so the caller can't tell them from an empty value.
QByteArray parameterOf(const QByteArray &header, const QByteArray &name)
{
    const QByteArray key = name + "=\"";
    qsizetype at = 0;
    // The text name=" also occurs inside filename=", so a hit counts only at the start of the
    // header or after a space or semicolon. When filename comes first, the hit inside it follows
    // an e and the search goes on behind it; without this check the file's name would be returned
    // as the field's name.
    while ((at = header.indexOf(key, at)) >= 0) {
        if (at == 0 || header.at(at - 1) == ' ' || header.at(at - 1) == ';')
            break;
        at += key.size();
    }
    if (at < 0)
        return QByteArray();
    const qsizetype start = at + key.size();
    const qsizetype end = header.indexOf('"', start);
    return end < 0 ? QByteArray() : header.mid(start, end - start);
}

// The three status keys are always written together, so code, label and colour can't drift apart.
// Orders start from this object, and tickets take it in with update().
SandboxJson status(const char *code, const char *label, const char *color)
{
    return {{"status", code}, {"status_label", label}, {"status_color", color}};
}
} // namespace

// Splits a multipart body by walking from delimiter to delimiter. Without a boundary in the
// content type the list is empty. A body that breaks off inside a part yields the parts completed
// before it, and the unfinished one is dropped.
QList<SandboxPart> sandboxMultipart(const SandboxRequest &request)
{
    QList<SandboxPart> parts;
    const QByteArray type = request.header("content-type");
    const qsizetype at = type.indexOf("boundary=");
    if (at < 0)
        return parts;
    // The 9 is the length of "boundary=". The boundary may come in quotes, which are not part of
    // the delimiter in the body and have to go before it is built.
    QByteArray boundary = type.mid(at + 9);
    if (boundary.startsWith('"'))
        boundary = boundary.mid(1, boundary.indexOf('"', 1) - 1);
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        // Two dashes right after a delimiter mark the closing one, so no part follows. After any
        // other delimiter the next two bytes are its line end, skipped below to reach the part's
        // headers.
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The line break before a delimiter belongs to the delimiter and not to the content, so it
        // is searched for as one string. Otherwise each uploaded file would grow by two bytes.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        QByteArray disposition;
        SandboxPart part;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes
        // off. Header names are compared in lower case, but the value is cut from the line as
        // sent, so a file name keeps its capitals. The 20 and 13 are the lengths of the two header
        // names with their colons.
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:"))
                disposition = l.mid(20).trimmed();
            else if (l.toLower().startsWith("content-type:"))
                part.type = l.mid(13).trimmed();
        }
        part.name = QString::fromUtf8(parameterOf(disposition, "name"));
        // The presence of the parameter decides, not its value: a file field sent with an empty
        // file name still counts as a file.
        part.isFile = disposition.contains("filename=");
        part.fileName = QString::fromUtf8(parameterOf(disposition, "filename"));
        part.content = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        // Steps over the line break only, so that pos stands on the next delimiter, which is where
        // the top of the loop expects it before adding the delimiter's length.
        pos = next + 2;
    }
    return parts;
}

// Gives the one account object of a server and creates it on the first call. The server is its
// QObject parent, which is both how later calls find it and what deletes it, so callers must not
// delete it or keep the reference longer than the server.
SandboxAccount &SandboxAccount::of(SandboxServer &server)
{
    if (auto *existing = server.findChild<SandboxAccount *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new SandboxAccount(&server);
}

SandboxAccount::SandboxAccount(SandboxServer *server) : QObject(server), m_server(server) {}

// The shop decides whose request it is, so that shop and account pages agree on the customer.
QString SandboxAccount::accountOf(const SandboxRequest &request) const
{
    return SandboxShop::of(*m_server).accountOf(request);
}

// Returns a reference into the server's state, not a copy: writing through it changes the profile
// that every other reader of that state sees. Being a lookup with [], it also creates the entry of
// an account that is not there yet.
SandboxJson &SandboxAccount::profileOf(const QString &account)
{
    return m_server->state()["auth"]["accounts"][s(account)];
}

// Every access to an account's lists goes through here, since this is where they come into being.
// The empty record names all its keys at once, so code that reads a list finds an array and not
// null, even for an account that has never done anything.
SandboxJson &SandboxAccount::dataOf(const QString &account)
{
    auto it = m_data.find(account);
    if (it != m_data.end())
        return *it;
    SandboxJson data = {{"addresses", SandboxJson::array()},
                        {"orders", SandboxJson::array()},
                        {"tickets", SandboxJson::array()},
                        {"returns", SandboxJson::array()},
                        {"disputes", SandboxJson::array()},
                        {"notifications", SandboxJson::array()},
                        {"prefs", {{"orders", true}, {"promotions", true}, {"stock_alerts", true}, {"support", true}}},
                        {"wallet", SandboxJson::array()},
                        {"points", SandboxJson::array()},
                        {"invited", SandboxJson::array()},
                        {"alerts", SandboxJson::array()},
                        {"reviews", SandboxJson::array()},
                        {"redeemed_keys", SandboxJson::object()},
                        {"reauthed", false},
                        {"codes", SandboxJson::object()}};
    // Stored before seeding: the seed reads the account's data back.
    SandboxJson &stored = *m_data.insert(account, data);
    // Only the sample customer gets a history. The seed ends in syncUnread, which calls dataOf for
    // the same account; because the record is already stored, that call returns it instead of
    // seeding again without end.
    if (account == QLatin1String(sampleCustomer))
        seedSample(account, stored);
    return stored;
}

// Builds the user object sent to the client from the profile, with a default for each key the
// profile lacks. The password is reduced to has_password and does not leave the server. An empty
// email becomes null, and the referral code is derived from the id: account 7 gets KLV7.
SandboxJson SandboxAccount::userJson(const QString &account)
{
    const SandboxJson &a = profileOf(account);
    const std::string email = a.value("email", "");
    return {{"id", a.value("id", 0)},
            {"name", a.value("name", "")},
            {"mobile", a.value("mobile", "")},
            {"email", email.empty() ? SandboxJson(nullptr) : SandboxJson(email)},
            {"avatar", a.value("avatar", SandboxJson())},
            {"mobile_verified", a.contains("mobile")},
            {"email_verified", !email.empty()},
            {"has_password", !a.value("password", "").empty()},
            {"mfa_enabled", a.value("mfa_enabled", false)},
            {"newsletter", a.value("newsletter", false)},
            {"national_code", a.value("national_code", SandboxJson())},
            {"birth_date", a.value("birth_date", SandboxJson())},
            {"gender", a.value("gender", SandboxJson())},
            {"wallet_balance", a.value("wallet_balance", 0)},
            {"points", a.value("points", 0)},
            {"referral_code", "KLV" + std::to_string(a.value("id", 0))},
            {"created_at", "2024-03-20T08:30:00Z"}};
}

// Recounts from the list instead of adding or subtracting, so it is right after any change,
// however many entries were touched. Call it whenever notifications are added or read, or the
// profile goes on showing the old number. Each entry needs a read_at key, null while unread.
void SandboxAccount::syncUnread(const QString &account)
{
    int unread = 0;
    for (const auto &n : dataOf(account)["notifications"])
        if (n["read_at"].is_null())
            ++unread;
    profileOf(account)["counts"]["unread_notifications"] = unread;
}

// Moves the balance and writes the history row in one step, so that the two agree. The amount is
// signed, negative for spending: with a balance of 500000 and an amount of -120000 the profile
// gets 380000, and the row records the same 380000 as balance_after.
void SandboxAccount::walletMove(const QString &account, qint64 amount, const char *type, const QString &typeLabel,
                                const QString &description)
{
    SandboxJson &profile = profileOf(account);
    const qint64 balance = profile.value("wallet_balance", qint64(0)) + amount;
    profile["wallet_balance"] = balance;
    // Inserted at the front because the history is kept newest first, as the seeded rows are.
    dataOf(account)["wallet"].insert(dataOf(account)["wallet"].begin(),
                                     SandboxJson{{"id", nextId()},
                                                 {"type", type},
                                                 {"type_label", s(typeLabel)},
                                                 {"amount", amount},
                                                 {"description", s(description)},
                                                 {"created_at", SandboxAnswers::isoAgo(0)},
                                                 {"balance_after", balance}});
}

// Stores the part under a generated name, so two uploads of the same photo.jpg don't overwrite
// each other, and returns the URL for it. With 42 as the next id, photo.JPG becomes u42.jpg. The
// original name stays in the stored part.
QString SandboxAccount::keepUpload(const SandboxPart &part)
{
    QString ext = part.fileName.section(QLatin1Char('.'), -1).toLower();
    // A name that ends in a dot has nothing behind it, and bin stands in for the extension.
    if (ext == part.fileName || ext.isEmpty())
        ext = QStringLiteral("bin");
    const QString name = QStringLiteral("u%1.%2").arg(nextId()).arg(ext);
    m_uploads.insert(name, part);
    return m_server->origin() + QStringLiteral("/uploads/") + name;
}

// Describes the files sent in one form field; text parts and files of other fields are passed
// over. Describing a file also stores it through keepUpload, so call this once per request: a
// second call would keep a second copy under another URL.
SandboxJson SandboxAccount::attachmentsOf(const QList<SandboxPart> &parts, const QString &field)
{
    SandboxJson out = SandboxJson::array();
    for (const SandboxPart &p : parts)
        if (p.isFile && p.name == field)
            out.push_back({{"url", s(keepUpload(p))},
                           {"name", s(p.fileName)},
                           {"mime", p.type.isEmpty() ? "application/octet-stream" : p.type.toStdString()}});
    return out;
}

// Ids follow from the position in the list: the second province is 2 and its cities are 201, 202
// and so on. The seeded addresses carry such ids (province 1 with city 101, province 2 with city
// 201), so add new provinces and cities at the end, or the addresses will point at other places.
SandboxJson SandboxAccount::provinces()
{
    const QList<QPair<QString, QStringList>> list = {
        {QStringLiteral("تهران"), {QStringLiteral("تهران"), QStringLiteral("شهریار"), QStringLiteral("اسلامشهر"), QStringLiteral("ری"), QStringLiteral("دماوند")}},
        {QStringLiteral("اصفهان"), {QStringLiteral("اصفهان"), QStringLiteral("کاشان"), QStringLiteral("نجف‌آباد"), QStringLiteral("خمینی‌شهر")}},
        {QStringLiteral("فارس"), {QStringLiteral("شیراز"), QStringLiteral("مرودشت"), QStringLiteral("کازرون"), QStringLiteral("جهرم")}},
        {QStringLiteral("خراسان رضوی"), {QStringLiteral("مشهد"), QStringLiteral("نیشابور"), QStringLiteral("سبزوار")}},
        {QStringLiteral("آذربایجان شرقی"), {QStringLiteral("تبریز"), QStringLiteral("مراغه"), QStringLiteral("مرند")}},
        {QStringLiteral("گیلان"), {QStringLiteral("رشت"), QStringLiteral("بندر انزلی"), QStringLiteral("لاهیجان")}},
        {QStringLiteral("مازندران"), {QStringLiteral("ساری"), QStringLiteral("بابل"), QStringLiteral("آمل")}},
        {QStringLiteral("البرز"), {QStringLiteral("کرج"), QStringLiteral("فردیس"), QStringLiteral("نظرآباد")}},
        {QStringLiteral("خوزستان"), {QStringLiteral("اهواز"), QStringLiteral("دزفول"), QStringLiteral("آبادان")}},
        {QStringLiteral("کرمان"), {QStringLiteral("کرمان"), QStringLiteral("رفسنجان"), QStringLiteral("سیرجان")}},
    };
    SandboxJson out = SandboxJson::array();
    int provinceId = 1;
    for (const auto &[name, cities] : list) {
        SandboxJson c = SandboxJson::array();
        // Taken before provinceId is raised at the end of the round. A hundred ids per province
        // leave room for 99 cities before they would run into the next province's.
        int cityId = provinceId * 100 + 1;
        for (const QString &city : cities)
            c.push_back({{"id", cityId++}, {"name", s(city)}});
        out.push_back({{"id", provinceId++}, {"name", s(name)}, {"cities", c}});
    }
    return out;
}

// Cuts a full order down to what a list of orders shows, leaving out items, parcels, payments and
// history. A key the order doesn't have is left out of the card as well, not sent as null.
SandboxJson SandboxAccount::orderCard(const SandboxJson &order)
{
    SandboxJson card = SandboxJson::object();
    for (const char *key : {"number", "status", "status_label", "status_color", "placed_at", "grand_total", "items_count",
                            "items_preview", "payment_status", "payment_method", "expires_at", "actions"})
        if (order.contains(key))
            card[key] = order[key];
    return card;
}

// Fills the sample customer's record so that the account pages have something to show in each
// state. The parts build on each other: addresses come first because orders copy one, then orders,
// because returns, disputes, notifications and the wallet take numbers and amounts from them.
// Times are counted back from now, so the data doesn't age between runs.
void SandboxAccount::seedSample(const QString &account, SandboxJson &data)
{
    using SandboxAnswers::isoAgo;
    SampleCatalog &catalog = SampleCatalog::of(*m_server);
    const qint64 day = 86400;

    data["addresses"] = SandboxJson::array();
    // The default address has to stay first: each seeded order takes a copy of the entry at index
    // 0 as its shipping address. As it is a copy, editing the address later leaves the orders as
    // they were.
    data["addresses"].push_back({{"id", 11},
                                 {"title", "خانه"},
                                 {"receiver_name", "مریم احمدی"},
                                 {"receiver_mobile", "09120000001"},
                                 {"province", {{"id", 1}, {"name", "تهران"}}},
                                 {"city", {{"id", 101}, {"name", "تهران"}}},
                                 {"postal_code", "1434863111"},
                                 {"address", "خیابان کارگر شمالی، کوچه نهم"},
                                 {"plaque", "۱۲"},
                                 {"unit", "۳"},
                                 {"lat", 35.7219},
                                 {"lng", 51.3890},
                                 {"is_default", true}});
    // An address without a point on the map, so that null coordinates occur in the sample; the
    // next one has a null unit.
    data["addresses"].push_back({{"id", 12},
                                 {"title", "محل کار"},
                                 {"receiver_name", "مریم احمدی"},
                                 {"receiver_mobile", "09120000001"},
                                 {"province", {{"id", 1}, {"name", "تهران"}}},
                                 {"city", {{"id", 101}, {"name", "تهران"}}},
                                 {"postal_code", "1513745811"},
                                 {"address", "خیابان ولیعصر، بالاتر از میدان ونک، برج آرین"},
                                 {"plaque", "۲۰۱۸"},
                                 {"unit", "طبقه ۹"},
                                 {"lat", nullptr},
                                 {"lng", nullptr},
                                 {"is_default", false}});
    data["addresses"].push_back({{"id", 13},
                                 {"title", "خانه مادر"},
                                 {"receiver_name", "فاطمه رضایی"},
                                 {"receiver_mobile", "09131234567"},
                                 {"province", {{"id", 2}, {"name", "اصفهان"}}},
                                 {"city", {{"id", 201}, {"name", "اصفهان"}}},
                                 {"postal_code", "8174673441"},
                                 {"address", "خیابان چهارباغ بالا، کوچه بهار"},
                                 {"plaque", "۷"},
                                 {"unit", nullptr},
                                 {"lat", 32.6374},
                                 {"lng", 51.6680},
                                 {"is_default", false}});

    // Orders in every status, each with its parcels.
    struct Plan {
        const char *number;
        const char *code;
        const char *label;
        const char *color;
        // All dates of an order are worked out from this one number, and so is whether it can
        // still be returned or disputed.
        int daysAgo;
        QList<int> products; // product ids, one line each
        const char *payment;
        const char *method;
    };
    // The positions matter, because later steps pick orders by index: 3 is the shipped one, 4, 5,
    // 7 and 8 are delivered, 5 was paid from the wallet and 6 was cancelled and refunded. Append
    // new orders at the end. Two numbers, ending in 8533 and 8120, are also written out in the
    // ticket and the points below.
    const QList<Plan> plans = {
        {"ZD-140309-8841", "pending_payment", "در انتظار پرداخت", "amber", 0, {3, 18}, "unpaid", "online"},
        {"ZD-140309-8790", "pending_payment", "در انتظار پرداخت", "amber", 1, {41}, "unpaid", "bank_transfer"},
        {"ZD-140308-8702", "processing", "در حال پردازش", "blue", 2, {7, 25}, "paid", "online"},
        {"ZD-140306-8533", "shipped", "ارسال‌شده", "sky", 5, {12}, "paid", "online"},
        {"ZD-140301-8120", "delivered", "تحویل‌شده", "green", 12, {5, 30, 44}, "paid", "online"},
        {"ZD-140225-7702", "delivered", "تحویل‌شده", "green", 22, {253}, "paid", "wallet"},
        {"ZD-140219-7310", "cancelled", "لغوشده", "red", 28, {256}, "refunded", "online"},
        {"ZD-140210-6904", "delivered", "تحویل‌شده", "green", 40, {21, 33}, "paid", "online"},
        {"ZD-140201-6551", "delivered", "تحویل‌شده", "green", 52, {2}, "paid", "online"},
        {"ZD-140120-6012", "cancelled", "لغوشده", "red", 70, {27}, "unpaid", "online"},
        {"ZD-140110-5720", "delivered", "تحویل‌شده", "green", 85, {36, 8}, "paid", "online"},
        {"ZD-140102-5411", "delivered", "تحویل‌شده", "green", 96, {19}, "paid", "online"},
    };
    // Runs on across all orders, so that a line id is unique in the whole account and not just
    // within its order.
    int lineId = 90001;
    for (const Plan &plan : plans) {
        const std::string code = plan.code;
        SandboxJson order = status(plan.code, plan.label, plan.color);
        order["number"] = plan.number;
        order["placed_at"] = isoAgo(plan.daysAgo * day + 3600 * 5);
        order["payment_status"] = plan.payment;
        order["payment_method"] = plan.method;
        SandboxJson items = SandboxJson::array();
        SandboxJson preview = SandboxJson::array();
        SandboxJson parcels = SandboxJson::array();
        // Maps a seller's id to the number of that seller's parcel in this order. The first
        // product of a seller opens the parcel and later ones join it, so two products of one
        // seller share ZD-140301-8120-1 while a second seller gets the -2. Goods without a seller
        // share the key 0.
        QHash<int, int> parcelOfSeller;
        qint64 goods = 0;
        int count = 0;
        int parcelNo = 1;
        for (int productId : plan.products) {
            const SampleProduct *p = catalog.product(productId);
            // A product the catalogue doesn't know is skipped, and the order is built from the
            // rest. The order at index 4 needs at least one that exists, as the return and the
            // dispute read its first item and first parcel.
            if (!p)
                continue;
            const SandboxJson card = catalog.cardJson(*p);
            const int sellerId = card["seller"].is_object() ? card["seller"]["id"].get<int>() : 0;
            if (!parcelOfSeller.contains(sellerId)) {
                parcelOfSeller.insert(sellerId, parcelNo);
                // The map above has to take parcelNo before it is raised here, or the items would
                // name a parcel number that no parcel has.
                const std::string number = std::string(plan.number) + "-" + std::to_string(parcelNo++);
                SandboxJson parcel = {{"number", number},
                                      {"seller", card["seller"]},
                                      {"status_label", plan.label},
                                      {"carrier", nullptr},
                                      {"tracking_code", nullptr},
                                      {"tracking_url", nullptr},
                                      {"shipped_at", nullptr},
                                      {"delivered_at", nullptr},
                                      {"time_slot", nullptr},
                                      {"cod_due", 0},
                                      {"actions", SandboxJson::object()}};
                if (code == "shipped" || code == "delivered") {
                    parcel["carrier"] = {{"name", "پست پیشتاز"}};
                    // lineId is still the id the item below is about to get, which makes the code
                    // differ from parcel to parcel: with 90006 it is 2100 followed by 48710006.
                    // The tracking link repeats the same sum and must change with it.
                    parcel["tracking_code"] = "2100" + std::to_string(48620000 + lineId);
                    parcel["tracking_url"] = "https://tracking.post.ir/?id=2100" + std::to_string(48620000 + lineId);
                    parcel["tracking_status"] = code == "shipped" ? "در مرکز مبادلات تهران" : "تحویل گیرنده شد";
                    parcel["shipped_at"] = isoAgo((plan.daysAgo + 2) * day);
                }
                if (code == "delivered") {
                    parcel["delivered_at"] = isoAgo(plan.daysAgo * day);
                    // The limit of 30 days is checked again for the items' returnable flag and for
                    // the order's own actions. Change them together, or an order would offer a
                    // return that its parcel refuses. Delivered orders of 12 and 22 days pass, the
                    // one of 40 days doesn't.
                    parcel["actions"] = {{"return", plan.daysAgo <= 30}, {"dispute", plan.daysAgo <= 30}};
                } else if (code == "processing") {
                    parcel["actions"] = {{"cancel", true}};
                    parcel["time_slot"] = {{"label", "فردا، ساعت ۹ تا ۱۲"}};
                } else if (code == "shipped") {
                    parcel["actions"] = {{"dispute", true}};
                }
                parcels.push_back(parcel);
            }
            const qint64 price = card.value("price", qint64(0));
            // Gives the sample some lines with more than one piece: ids divisible by 3 are bought
            // twice. In the first order, with products 3 and 18, that makes items_count 4, since
            // it counts pieces, while items_preview has two pictures, one for each line.
            const int qty = productId % 3 == 0 ? 2 : 1;
            const std::string parcelNumber = std::string(plan.number) + "-" + std::to_string(parcelOfSeller.value(sellerId));
            items.push_back({{"id", lineId++},
                             {"name", card["name"]},
                             {"image", card["image"]},
                             {"variant_label", nullptr},
                             {"qty", qty},
                             {"unit_price", price},
                             {"total", price * qty},
                             {"vendor_order_number", parcelNumber},
                             {"refunded_qty", 0},
                             {"returnable", code == "delivered" && plan.daysAgo <= 30},
                             {"product_slug", card["slug"]},
                             {"seller", card["seller"]}});
            preview.push_back(card["image"]);
            goods += price * qty;
            count += qty;
        }
        // Shipping is free only above the limit: goods of exactly 5000000 still pay 350000 and
        // come to 5350000, one more and the total is the goods alone.
        const qint64 shipping = goods > 5000000 ? 0 : 350000;
        const qint64 tax = 0;
        const qint64 total = goods + shipping + tax;
        order["grand_total"] = total;
        order["items_count"] = count;
        order["items_preview"] = preview;
        order["items"] = items;
        order["parcels"] = parcels;
        order["shipping_address"] = data["addresses"][0];
        order["shipping_total"] = shipping;
        order["tax_total"] = tax;
        order["coupon"] = nullptr;
        // What the wallet paid, and what was left to pay through the gateway.
        const qint64 fromWallet = std::string(plan.method) == "wallet" ? total : 0;
        order["wallet_paid"] = fromWallet;
        order["payable"] = total - fromWallet;
        order["cod_due"] = 0;
        order["payments"] = SandboxJson::array();
        // Only money that went through the gateway leaves a payment record. The refunded order
        // keeps its successful one, while orders paid from the wallet or awaiting a transfer have
        // an empty list. By now lineId is past this order's items, so the reference differs
        // between orders.
        if (std::string(plan.payment) != "unpaid" && std::string(plan.method) == "online")
            order["payments"].push_back({{"gateway", {{"name", "درگاه پرداخت سامان"}}},
                                         {"driver", "sep"},
                                         {"status", "success"},
                                         {"amount", total},
                                         {"ref_id", "SEP" + std::to_string(733100 + lineId)},
                                         {"created_at", isoAgo(plan.daysAgo * day + 3600 * 5)}});
        order["histories"] = {{{"status", "placed"}, {"label", "ثبت سفارش"}, {"note", nullptr},
                               {"at", isoAgo(plan.daysAgo * day + 3600 * 5)}}};
        // isoAgo counts backwards, so taking 60 seconds off puts the payment one minute after the
        // order was placed.
        if (code != "pending_payment" && code != "cancelled")
            order["histories"].push_back({{"status", "paid"}, {"label", "پرداخت شد"}, {"at", isoAgo(plan.daysAgo * day + 3600 * 5 - 60)}});
        if (code == "shipped" || code == "delivered")
            order["histories"].push_back({{"status", "shipped"}, {"label", "ارسال شد"}, {"at", isoAgo((plan.daysAgo + 2) * day)}});
        if (code == "delivered")
            order["histories"].push_back({{"status", "delivered"}, {"label", "تحویل شد"}, {"at", isoAgo(plan.daysAgo * day)}});
        // One day after the order was placed, counted in whole days. For the refunded order of 28
        // days ago this gives 27, the same day as its refund in the wallet history; the two are
        // written separately.
        if (code == "cancelled")
            order["histories"].push_back({{"status", "cancelled"}, {"label", "لغو شد"}, {"note", "به درخواست مشتری"},
                                          {"at", isoAgo((plan.daysAgo - 1) * day)}});
        order["time_slot"] = nullptr;
        order["gift"] = {{"is_gift", false}, {"message", nullptr}};
        order["files"] = SandboxJson::array();
        order["returns"] = SandboxJson::array();
        order["disputes"] = SandboxJson::array();
        order["seller_reviews_pending"] = SandboxJson::array();
        order["note"] = nullptr;
        order["bank_transfer"] = nullptr;
        order["refund_to"] = nullptr;
        order["expires_at"] = nullptr;
        SandboxJson actions = SandboxJson::object();
        if (code == "pending_payment") {
            // A negative argument to isoAgo lies ahead: the customer has 20 hours left to pay,
            // counted from the moment of seeding. The transfer's deadline below uses the same
            // offset.
            order["expires_at"] = isoAgo(-3600 * 20);
            actions = {{"pay", true}, {"cancel", true}};
            if (std::string(plan.method) == "bank_transfer")
                order["bank_transfer"] = {{"awaiting", true},
                                          {"instructions", "مبلغ را به کارت زیر واریز کنید و رسید را در تیکت بفرستید."},
                                          {"card_number", "6037997599999999"},
                                          {"card_number_display", "6037-9975-9999-9999"},
                                          {"iban", "IR820540102680020817909002"},
                                          {"iban_display", "IR82 0540 1026 8002 0817 9090 02"},
                                          {"account_holder", "شرکت بازارگاه زنداوو"},
                                          {"bank_name", "بانک ملی"},
                                          {"amount", total},
                                          {"deadline", isoAgo(-3600 * 20)},
                                          {"receipt_note", "شماره سفارش را در توضیحات واریز بنویسید."}};
        } else if (code == "processing") {
            actions = {{"cancel", true}, {"invoice", true}};
        } else if (code == "shipped") {
            actions = {{"invoice", true}, {"dispute", true}};
        } else if (code == "delivered") {
            actions = {{"invoice", true}, {"return", plan.daysAgo <= 30}, {"dispute", plan.daysAgo <= 30},
                       {"review_sellers", plan.daysAgo <= 30}};
            // Parcels are one per seller, so each seller is asked about once. Parcels without a
            // seller object have no shop to review.
            if (plan.daysAgo <= 30)
                for (const auto &parcel : parcels)
                    if (parcel["seller"].is_object())
                        order["seller_reviews_pending"].push_back(
                            {{"seller_id", parcel["seller"]["id"]}, {"shop_name", parcel["seller"]["shop_name"]}});
        } else if (code == "cancelled" && std::string(plan.payment) == "refunded") {
            order["refund_to"] = {{"type", "wallet"}, {"label", "به کیف پول شما"}};
        }
        order["actions"] = actions;
        data["orders"].push_back(order);
    }
    // A digital purchase among the delivered orders.
    data["orders"][4]["files"] = {{{"id", 71}, {"name", "راهنمای کاربری.pdf"}, {"downloads_left", 3}},
                                  {{"id", 72}, {"name", "نرم‌افزار همراه.zip"}, {"downloads_left", nullptr}}};

    // Support: tickets with messages and attachments, a return and a dispute.
    const std::string origin = s(m_server->origin());
    // From here on products are looked up without a check for null, unlike in the order loop, so
    // the ids used directly (5 here, and those of the alerts and reviews) must be in the sample
    // catalogue.
    const SandboxJson picture = catalog.cardJson(*catalog.product(5))["image"];
    data["tickets"] = SandboxJson::array();
    data["tickets"].push_back(
        {{"id", 3101},
         {"number", "TK-3101"},
         {"subject", "تأخیر در ارسال سفارش"},
         {"department", "orders"},
         {"department_label", "سفارش‌ها"},
         {"priority", "high"},
         {"order", {{"number", "ZD-140306-8533"}}},
         {"seller", nullptr},
         {"created_at", isoAgo(3 * day)},
         {"updated_at", isoAgo(2 * day)},
         {"messages",
          {{{"id", 1}, {"body", "سلام، سفارشم سه روز است ارسال شده ولی هنوز به دستم نرسیده. لطفاً پیگیری کنید."},
            {"is_staff", false}, {"author_name", "مریم احمدی"}, {"attachments", SandboxJson::array()},
            {"created_at", isoAgo(3 * day)}},
           {{"id", 2},
            {"body", "سلام، وقت بخیر. مرسوله در مرکز مبادلات تهران است و تا فردا تحویل می‌شود. تصویر وضعیت رهگیری پیوست است."},
            {"is_staff", true},
            {"author_name", "پشتیبانی زنداوو"},
            {"attachments", {{{"url", picture.is_object() ? picture["url"] : SandboxJson("")}, {"name", "رهگیری.png"}, {"mime", "image/png"}}}},
            {"created_at", isoAgo(2 * day)}}}},
         {"actions", {{"reply", true}, {"close", true}, {"reopen", false}}}});
    SandboxJson ticket = status("answered", "پاسخ داده شد", "green");
    // The status keys are merged into the finished ticket, next to its messages and actions.
    data["tickets"][0].update(ticket);
    const char *subjects[] = {"سؤال درباره گارانتی", "مشکل در پرداخت", "درخواست فاکتور رسمی", "کد تخفیف اعمال نشد",
                              "تغییر آدرس سفارش", "ثبت نظر ممکن نیست", "بازگشت وجه", "سؤال درباره موجودی",
                              "ورود به حساب", "هدیه سفارش", "ارسال به شهرستان", "کالای آسیب‌دیده"};
    // Numbers count down while the ages grow, which keeps the list newest first behind TK-3101.
    // The first subject is TK-3100, opened 10 days ago; the twelfth is TK-3089, opened 76 days
    // ago. Each was last updated one day after it was opened.
    int n = 3100;
    int k = 0;
    for (const char *subject : subjects) {
        // Every fourth ticket is closed: k of 3, 7 and 11, which are TK-3097, TK-3093 and TK-3089.
        // The remainder of k also alternates the department, and only k of 5 has a seller.
        const bool closed = k % 4 == 3;
        SandboxJson t = {{"id", n},
                         {"number", "TK-" + std::to_string(n)},
                         {"subject", subject},
                         {"department", k % 2 ? "general" : "financial"},
                         {"department_label", k % 2 ? "عمومی" : "مالی"},
                         {"priority", "normal"},
                         {"order", nullptr},
                         {"seller", k == 5 ? SandboxJson({{"shop_name", "فروشگاه نیک‌نام"}}) : SandboxJson()},
                         {"created_at", isoAgo((10 + k * 6) * day)},
                         {"updated_at", isoAgo((9 + k * 6) * day)},
                         {"messages",
                          {{{"id", 1}, {"body", std::string(subject) + "؛ لطفاً راهنمایی کنید."}, {"is_staff", false},
                            {"attachments", SandboxJson::array()}, {"created_at", isoAgo((10 + k * 6) * day)}},
                           {{"id", 2}, {"body", "درخواست شما بررسی شد و نتیجه در همین گفتگو اعلام شد."}, {"is_staff", true},
                            {"author_name", "پشتیبانی زنداوو"}, {"attachments", SandboxJson::array()},
                            {"created_at", isoAgo((9 + k * 6) * day)}}}}};
        t.update(closed ? status("closed", "بسته‌شده", "gray") : status("answered", "پاسخ داده شد", "green"));
        data["tickets"].push_back(t);
        --n;
        ++k;
    }

    // A reference into the list of orders. It holds because no order is added after this point;
    // adding one could move the list's elements and leave it dangling.
    const SandboxJson &delivered = data["orders"][4];
    data["returns"] = SandboxJson::array();
    data["returns"].push_back({{"id", 401},
                               {"number", "RT-401"},
                               {"order_number", delivered["number"]},
                               {"status_label", "در انتظار بررسی"},
                               {"status_color", "amber"},
                               {"reason", "damaged"},
                               {"reason_label", "کالا آسیب دیده است"},
                               {"item", {{"id", delivered["items"][0]["id"]}, {"name", delivered["items"][0]["name"]},
                                         {"image", delivered["items"][0]["image"]}}},
                               {"qty", 1},
                               {"created_at", isoAgo(6 * day)},
                               {"actions", {{"escalate", true}}}});
    data["returns"].push_back({{"id", 388},
                               {"number", "RT-388"},
                               {"order_number", data["orders"][8]["number"]},
                               {"status_label", "تأیید و بازپرداخت شد"},
                               {"status_color", "green"},
                               {"reason_label", "با توضیحات مطابقت ندارد"},
                               {"item", {{"name", data["orders"][8]["items"][0]["name"]},
                                         {"image", data["orders"][8]["items"][0]["image"]}}},
                               {"qty", 1},
                               {"created_at", isoAgo(45 * day)},
                               {"actions", {{"escalate", false}}}});
    // Links the order back to its return, as the dispute does further down. The outermost braces
    // make this a list with one object in it; with one pair fewer it would be a bare object, and
    // the key holds a list in the other orders.
    data["orders"][4]["returns"] = {{{"number", "RT-401"}}};

    data["disputes"] = SandboxJson::array();
    const SandboxJson &parcel = delivered["parcels"][0];
    data["disputes"].push_back(
        {{"id", 611},
         {"number", "DP-611"},
         {"order_number", delivered["number"]},
         {"vendor_order_number", parcel["number"]},
         {"subject", "کالای ارسالی با سفارش مغایرت دارد"},
         {"status", "open"},
         {"status_label", "در حال رسیدگی"},
         {"status_color", "amber"},
         {"seller", {{"shop_name", parcel["seller"].is_object() ? parcel["seller"]["shop_name"] : SandboxJson("")}}},
         {"created_at", isoAgo(5 * day)},
         {"messages",
          {{{"id", 1}, {"body", "رنگ کالای ارسالی با رنگ سفارش داده‌شده فرق دارد."}, {"is_staff", false},
            {"attachments", SandboxJson::array()}, {"created_at", isoAgo(5 * day)}},
           {{"id", 2}, {"body", "پوزش می‌خواهیم؛ لطفاً تصویر کالا را بفرستید تا جایگزین ارسال شود."}, {"is_seller", true},
            {"author_name", parcel["seller"].is_object() ? parcel["seller"]["shop_name"] : SandboxJson("فروشنده")},
            {"attachments", SandboxJson::array()}, {"created_at", isoAgo(4 * day)}}}},
         {"actions", {{"reply", true}, {"close", true}}}});
    data["orders"][4]["disputes"] = {{{"number", "DP-611"}}};

    // Notifications, newest first.
    data["notifications"] = SandboxJson::array();
    const char *titles[] = {"سفارش شما ارسال شد", "پاسخ تیکت", "حراج شب یلدا شروع شد", "کالا موجود شد", "امتیاز جدید",
                            "سفارش شما تحویل شد", "کیف پول شارژ شد", "نظر شما منتشر شد"};
    // Eight titles over 24 rounds give three notifications of each kind, and i % 8 picks the
    // target that suits the title. For the delivered title i is 5, 13 and 21, so i / 8 is 0, 1 and
    // 2 and selects the orders at 4, 5 and 7. Reordering the titles means changing these numbers
    // too.
    for (int i = 0; i < 24; ++i) {
        const char *title = titles[i % 8];
        SandboxJson target = nullptr;
        SandboxJson url = nullptr;
        // Shipped: the order on its way; delivered: the delivered orders in turn.
        if (i % 8 == 0)
            target = {{"type", "order"}, {"id", data["orders"][3]["number"]}};
        else if (i % 8 == 5)
            target = {{"type", "order"}, {"id", data["orders"][std::array<int, 3>{4, 5, 7}[size_t(i / 8)]]["number"]}};
        else if (i % 8 == 1)
            target = {{"type", "ticket"}, {"id", "TK-3101"}};
        else if (i % 8 == 2)
            url = "https://zendavo.ir/offers/yalda";
        // Half a day lies between two entries, so the last is about eleven and a half days old.
        // Only the first two are unread, which makes the profile's unread count 2 once syncUnread
        // has run.
        data["notifications"].push_back({{"id", 9000 + i},
                                         {"title", title},
                                         {"body", std::string(title) + "؛ برای دیدن جزئیات بزنید."},
                                         {"type", "general"},
                                         {"target", target},
                                         {"url", url},
                                         {"read_at", i < 2 ? SandboxJson() : SandboxJson(isoAgo((i + 1) * day / 2))},
                                         {"created_at", isoAgo(i * day / 2 + 600)}});
    }

    // Wallet, points and referral.
    // The wallet's history names real orders: the refund of the cancelled order and the
    // payment of the order paid from the wallet, with a top-up between them; the
    // balances run back from today's balance.
    const SandboxJson &refunded = data["orders"][6];
    const SandboxJson &walletPaid = data["orders"][5];
    const qint64 refund = refunded["grand_total"].get<qint64>();
    const qint64 payment = walletPaid["wallet_paid"].get<qint64>();
    const qint64 topup = 4000000;
    // Today's balance comes from the profile and is the fixed end of the history; the seed only
    // reads it.
    const qint64 balance = profileOf(account).value("wallet_balance", qint64(0));
    // Each balance_after is the newer row's balance with the newer row's amount taken back out.
    // With a balance of 5000000, a payment of 1000000 and a refund of 1500000, the rows read
    // 5000000, 6000000, 2000000 and 500000. A row added in between must be worked into the sums of
    // all older ones.
    data["wallet"] = {{{"id", 801}, {"type", "payment"}, {"type_label", "پرداخت سفارش"}, {"amount", -payment},
                       {"description", "سفارش " + walletPaid["number"].get<std::string>()}, {"created_at", isoAgo(22 * day)},
                       {"balance_after", balance}},
                      {{"id", 800}, {"type", "topup"}, {"type_label", "شارژ کیف پول"}, {"amount", topup},
                       {"description", "شارژ از درگاه سامان"}, {"created_at", isoAgo(23 * day)}, {"balance_after", balance + payment}},
                      {{"id", 799}, {"type", "refund"}, {"type_label", "بازگشت وجه"}, {"amount", refund},
                       {"description", "لغو سفارش " + refunded["number"].get<std::string>()}, {"created_at", isoAgo(27 * day)},
                       {"balance_after", balance + payment - topup}},
                      {{"id", 798}, {"type", "points"}, {"type_label", "تبدیل امتیاز"}, {"amount", 120000},
                       {"description", "تبدیل ۱۲۰ امتیاز"}, {"created_at", isoAgo(60 * day)},
                       {"balance_after", balance + payment - topup - refund}}};
    // These rows match others by hand: the 120 points spent 60 days ago are the 120000 credited in
    // the wallet on that day, and the 50 for an invitation fall on the day the rewarded friend
    // joined. The first row expires 353 days ahead, which is 365 days after it was earned 12 days
    // ago.
    data["points"] = {{{"points", 40}, {"reason_label", "خرید سفارش ZD-140301-8120"}, {"created_at", isoAgo(12 * day)},
                       {"expires_at", isoAgo(-353 * day)}},
                      {{"points", 50}, {"reason_label", "دعوت از دوستان"}, {"created_at", isoAgo(20 * day)}},
                      {{"points", -120}, {"reason_label", "تبدیل به اعتبار کیف پول"}, {"created_at", isoAgo(60 * day)}},
                      {{"points", 150}, {"reason_label", "هدیه ثبت‌نام"}, {"created_at", isoAgo(120 * day)}}};
    // One friend has brought the reward, one hasn't yet, and one has no name, so a reader of this
    // list has to cope with null there.
    data["invited"] = {{{"name", "علی کریمی"}, {"joined_at", isoAgo(20 * day)}, {"rewarded", true}},
                       {{"name", "سارا محمدی"}, {"joined_at", isoAgo(8 * day)}, {"rewarded", false}},
                       {{"name", nullptr}, {"joined_at", isoAgo(2 * day)}, {"rewarded", false}}};

    // Alerts and reviews on catalogue products.
    data["alerts"] = SandboxJson::array();
    int alertId = 501;
    for (int productId : {6, 14, 29}) {
        const SandboxJson card = catalog.cardJson(*catalog.product(productId));
        const bool price = productId != 14;
        // Braced lists are evaluated from left to right, so alertId has already been raised when
        // created_at reads it: the first alert has id 501 and is 502 - 495 = 7 days old, the next
        // two 8 and 9.
        data["alerts"].push_back({{"id", alertId++},
                                  {"type", price ? "price_drop" : "back_in_stock"},
                                  {"target_price", price ? SandboxJson(card.value("price", qint64(0)) * 9 / 10) : SandboxJson()},
                                  {"product", {{"name", card["name"]}, {"slug", card["slug"]}, {"image", card["image"]}}},
                                  {"variant_label", nullptr},
                                  {"created_at", isoAgo((alertId - 495) * day)}});
    }
    data["reviews"] = SandboxJson::array();
    int reviewId = 7001;
    for (int productId : {9, 2, 19, 36}) {
        const SandboxJson card = catalog.cardJson(*catalog.product(productId));
        const bool published = productId != 36;
        // As with the alerts, created_at sees the id already raised: review 7001 is (7002 - 6990)
        // * 4 = 48 days old, and the following ones are 52, 56 and 60. Product 36 gives the one
        // review still awaiting approval, product 2 the one with a seller's reply.
        data["reviews"].push_back({{"id", reviewId++},
                                   {"user_name", "مریم احمدی"},
                                   {"rating", productId % 2 ? 5 : 4},
                                   {"title", "از خریدم راضی‌ام"},
                                   {"body", "کیفیت ساخت خوب است و با توضیحات صفحه محصول مطابقت دارد. بسته‌بندی هم سالم بود."},
                                   {"pros", {"کیفیت خوب", "ارسال سریع"}},
                                   {"cons", SandboxJson::array()},
                                   {"status", published ? "approved" : "pending"},
                                   {"status_label", published ? "منتشر شده" : "در انتظار تأیید"},
                                   {"replies", {{"seller", productId == 2 ? SandboxJson({{"body", "از خرید شما سپاسگزاریم."}}) : SandboxJson()}}},
                                   {"product", {{"name", card["name"]}, {"slug", card["slug"]}, {"image", card["image"]}}},
                                   {"created_at", isoAgo((reviewId - 6990) * 4 * day)}});
    }

    // Has to come after the notifications are in place, as it counts them for the profile.
    syncUnread(account);
}

namespace SandboxAnswers {
// The answer for a request that belongs to no signed-in customer: status 401 with a message to
// show.
SandboxResponse signInFirst()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد حساب کاربری شوید."));
}

SandboxResponse notFound(const QString &message)
{
    return SandboxResponse::error(404, QStringLiteral("not_found"), message);
}

// The fields go out with the error, so that a form can mark the entries concerned beside the
// general message.
SandboxResponse invalid(const SandboxJson &fields)
{
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات واردشده کامل نیست."),
                                  fields);
}

// Answers with one page of a list and describes it under meta's pagination key, leaving the
// caller's other meta keys in place. perPage must be above zero, since it divides. For 23 items at
// 10 per page there are (23 + 9) / 10 = 3 pages, and page 3 holds the last three.
SandboxResponse page(const SandboxRequest &request, const SandboxJson &items, int perPage, SandboxJson meta)
{
    const int total = int(items.size());
    const int last = qMax(1, (total + perPage - 1) / perPage);
    // A missing or unreadable page number converts to 0 and is raised to 1, and one past the end
    // becomes the last page. An empty list still has one page, so the bounds stay in order and the
    // answer is an empty array.
    const int current = qBound(1, request.queryValue(QStringLiteral("page")).toInt(), last);
    SandboxJson slice = SandboxJson::array();
    for (int i = (current - 1) * perPage; i < qMin(total, current * perPage); ++i)
        slice.push_back(items[size_t(i)]);
    meta["pagination"] = {{"current_page", current}, {"per_page", perPage}, {"total", total}, {"last_page", last}};
    return SandboxResponse::envelope(slice, meta);
}

// Gives a UTC time in whole seconds, in the form 2024-03-20T08:30:00Z. Positive values lie in the
// past and negative ones in the future, which the deadlines and expiry dates use.
std::string isoAgo(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate).toStdString();
}
} // namespace SandboxAnswers
