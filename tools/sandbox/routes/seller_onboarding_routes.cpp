// The shop request and its review on the sample marketplace: registration of a
// pending shop for the signed-in account, the request's status with its set-up
// checklist, the seller terms and their acceptance, identity documents (multipart
// uploads kept in memory) and the bank account. The review team is played by
// sandboxApproveShop and friends, which tests call and the standalone server offers
// at POST /_sandbox/shops/{mobile}/approve and /reject. A shop approved today whose
// owner still has to accept the new terms signs in as 09120000005.
#include "../sandbox_onboarding.h"
#include "../account/sandbox_account.h"
#include "../sandbox_text.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {
const char kPassword[] = "seller-1234";
const char kTermsAccount[] = "09120000005";
const char kPendingAccount[] = "09120000003";
// The figures of this account are the starting set that is copied to a shop when it is approved.
const char kOnboardingEmptyShop[] = "09120000004";

using SandboxText::s;

std::string isoMinutesAgo(qint64 minutes)
{
    // The time is in UTC, so the ISO text ends in "Z". An argument of 0 gives the present moment
    // and 60 * 24 gives the same time yesterday.
    return QDateTime::currentDateTimeUtc().addSecs(-minutes * 60).toString(Qt::ISODate).toStdString();
}

SandboxJson &onboarding(SandboxServer &server)
{
    // Indexing creates whatever is missing on the way and yields a reference into the server's
    // state. Before the first record this is a JSON null, on which contains() answers false and an
    // assignment by key makes the object.
    return server.state()["seller"]["onboarding"];
}

SandboxJson &accounts(SandboxServer &server)
{
    return server.state()["auth"]["accounts"];
}

// The account key of the request's bearer token, or "".
std::string onboardingAccountOf(SandboxServer &server, const SandboxRequest &request)
{
    return SandboxAccount::of(server).accountOf(request).toStdString();
}

SandboxResponse onboardingSignInFirst()
{
    return SandboxResponse::error(401, QStringLiteral("unauthenticated"), QStringLiteral("لطفاً وارد شوید."));
}

SandboxResponse noShop()
{
    return SandboxResponse::error(403, QStringLiteral("forbidden"), QStringLiteral("این حساب فروشگاهی ندارد."));
}

SandboxResponse onboardingInvalid(const SandboxJson &fields)
{
    return SandboxResponse::error(422, QStringLiteral("validation_failed"), QStringLiteral("اطلاعات واردشده کامل نیست."),
                                  fields);
}

// The membership of an account, or null.
SandboxJson *membershipOf(SandboxServer &server, const std::string &key)
{
    auto &all = accounts(server);
    // Presence is tested before indexing, because operator[] would add an empty account for an
    // unknown key. A "seller" of null counts as having no shop. The pointer leads into the stored
    // account, so approval, rejection and acceptance of terms write through it.
    if (!all.contains(key) || !all[key].contains("seller") || !all[key]["seller"].is_object())
        return nullptr;
    return &all[key]["seller"];
}

// The onboarding record of an account (documents, bank account, dates), made on
// first use.
SandboxJson &recordOf(SandboxServer &server, const std::string &key)
{
    auto &all = onboarding(server);
    // The default registration date of one day ago serves accounts that came with a shop and never
    // passed through the register route. That route overwrites it with the present time.
    if (!all.contains(key))
        all[key] = {{"documents", SandboxJson::array()}, {"bank", nullptr}, {"registered_at", isoMinutesAgo(60 * 24)}};
    return all[key];
}

SandboxJson termsOf(SandboxServer &server)
{
    // Returned by value on purpose of use: the terms route adds "required" and "accepted_at" for
    // one account, and these must not end up in the shared terms.
    return server.state()["seller"]["terms"];
}

bool documentHeld(const SandboxJson &record, const char *type)
{
    // A document still waiting for review counts as held, so the owner's part is done once it is
    // sent. After a rejection, another of the same type is needed.
    for (const auto &d : record["documents"])
        if (d.value("type", "") == type && d.value("status", "") != "rejected")
            return true;
    return false;
}

SandboxJson step(const char *label, bool done, const char *hint = nullptr)
{
    // The "hint" key is left out altogether when there is none, not sent as null.
    SandboxJson item = {{"label", label}, {"done", done}};
    if (hint)
        item["hint"] = hint;
    return item;
}

const char *statusLabelOf(const std::string &status)
{
    if (status == "approved")
        return "فعال";
    if (status == "suspended")
        return "تعلیق‌شده";
    if (status == "rejected")
        return "رد شده";
    // Any status not named above, "pending" among them, gets the label for waiting.
    return "در انتظار تأیید";
}

// The detailed status of an account's shop, as GET /seller/status answers it.
SandboxJson statusOf(SandboxServer &server, const std::string &key)
{
    // The membership is dereferenced unchecked, so callers must make sure it exists. The status
    // route tests it first and the register route has just written it.
    const SandboxJson &m = *membershipOf(server, key);
    // Asking for the status may itself create the record, with its default registration date.
    SandboxJson &record = recordOf(server, key);
    const std::string status = m.value("status", "pending");
    const bool approved = status == "approved";
    const bool terms = m.value("terms_required", false);
    SandboxJson out = {{"status", status},
                       {"status_label", statusLabelOf(status)},
                       {"shop", {{"shop_name", m.value("shop_name", "")}, {"slug", m.value("slug", "")}}},
                       {"terms_required", terms},
                       {"kyc_verified", m.value("kyc_verified", false)},
                       {"in_debt", m.value("in_debt", false)},
                       {"on_vacation", m.value("on_vacation", false)}};
    // The order matters: an approved shop that owes an acceptance must get the notice about the
    // terms before the plain "active" message is considered. Suspended and rejected shops get no
    // message key.
    if (status == "pending")
        out["message"] = "درخواست فروشگاه شما در حال بررسی است؛ نتیجه را با پیامک خبر می‌دهیم.";
    else if (approved && terms)
        out["message"] = "نسخهٔ تازهٔ قرارداد همکاری منتشر شده است؛ برای ادامهٔ فروش آن را بپذیرید.";
    else if (approved)
        out["message"] = "فروشگاه شما فعال است.";
    // These two keys appear when the record holds them. Approval erases the reason of an earlier
    // rejection, whereas a rejection leaves an earlier approval date in place.
    if (record.contains("rejection_reason"))
        out["rejection_reason"] = record["rejection_reason"];
    if (record.contains("approved_at"))
        out["approved_at"] = record["approved_at"];
    const bool bank = record["bank"].is_object();
    // Approval ticks the card and IBAN steps whatever the record holds, as a sample shop can be
    // approved without any documents on record. Before approval they follow the record: a pending
    // national card with no bank account gives the second step done and the third open.
    out["checklist"] = SandboxJson::array({
        step("ثبت درخواست فروشگاه", true),
        step("ارسال تصویر کارت ملی", approved || documentHeld(record, "national_card"),
             "تصویر روی کارت ملی صاحب فروشگاه را ارسال کنید."),
        step("ثبت شماره شبا", approved || bank, "شبا باید به نام صاحب فروشگاه باشد."),
        step("پذیرش قرارداد همکاری", !terms),
        step("بررسی مدارک توسط تیم کلوارو", approved, "بررسی معمولاً تا دو روز کاری طول می‌کشد."),
    });
    return out;
}

SandboxJson documentTypes()
{
    // Of these types, just "national_card" has a bearing on the checklist in statusOf.
    return SandboxJson::array({{{"type", "national_card"}, {"label", "کارت ملی"}},
                               {{"type", "birth_certificate"}, {"label", "شناسنامه"}},
                               {{"type", "business_license"}, {"label", "جواز کسب / پروانهٔ فعالیت"}},
                               {{"type", "iban_proof"}, {"label", "گواهی شبا / تصویر کارت بانکی"}},
                               {{"type", "other"}, {"label", "سایر مدارک"}}});
}

// The remarks of the review team on the saved bank account.
SandboxJson ibanProblemsOf(SandboxServer &server, const std::string &key, const SandboxJson &record)
{
    // These are remarks and not errors: the bank route saves the account first and then sends them
    // along in its answer.
    SandboxJson problems = SandboxJson::array();
    if (!record["bank"].is_object())
        return problems;
    // An account without a name gets no remark, as there is nothing to compare with. The
    // comparison is exact, so even a trailing space in the holder's name brings the remark up.
    const std::string name = accounts(server)[key].value("name", "");
    if (!name.empty() && record["bank"].value("account_holder", "") != name)
        problems.push_back("نام صاحب حساب با نام ثبت‌شده در حساب کاربری یکی نیست؛ شبا باید به نام خود شما باشد.");
    return problems;
}

SandboxJson documentsAnswer(SandboxServer &server, const std::string &key)
{
    SandboxJson &record = recordOf(server, key);
    // The GET route for documents and the PUT route for the bank account share this answer, so
    // after saving the client has fresh remarks without asking again.
    return {{"documents", record["documents"]}, {"types", documentTypes()},
            {"iban_problems", ibanProblemsOf(server, key, record)}};
}

SandboxJson document(int id, const char *type, const char *status, const std::string &url, qint64 minutesAgo,
                     const char *note = nullptr)
{
    // The type, status and address are copied into the JSON, so callers may pass pointers to
    // temporary strings.
    SandboxJson d = {{"id", id}, {"type", type}, {"status", status}, {"image", url}, {"created_at", isoMinutesAgo(minutesAgo)}};
    if (note)
        d["note"] = note;
    return d;
}

int nextDocumentId(SandboxServer &server)
{
    auto &next = server.state()["seller"]["next_document"];
    if (!next.is_number())
        next = 700;
    next = next.get<int>() + 1;
    return next.get<int>();
}

std::string slugOf(const std::string &key)
{
    // The last four characters of the account key are used: "09120000003" has 11, the cut starts
    // at 7 and the result is "shop-0003". A key of four characters or fewer is used whole, which
    // keeps the subtraction from wrapping below zero.
    return "shop-" + key.substr(key.size() > 4 ? key.size() - 4 : 0);
}

bool validCity(qint64 provinceId, qint64 cityId)
{
    // The city has to belong to the province sent with it. A real city under another province's id
    // is refused.
    for (const auto &p : SandboxAccount::provinces())
        if (p.value("id", 0) == provinceId)
            for (const auto &c : p["cities"])
                if (c.value("id", 0) == cityId)
                    return true;
    return false;
}

QString digitsOf(const std::string &text)
{
    // Spaces and dashes go, and so do Persian digits, since the pattern keeps 0 to 9 alone:
    // "1234-5678" becomes "12345678".
    return QString::fromStdString(text).remove(QRegularExpression(QStringLiteral("[^0-9]")));
}
} // namespace

bool sandboxApproveShop(SandboxServer &server, const QString &account)
{
    const std::string key = s(account);
    // False means the account has no membership. The present status is not looked at, so a
    // rejected shop can be approved, and approving twice just renews the approval date.
    SandboxJson *m = membershipOf(server, key);
    if (!m)
        return false;
    (*m)["status"] = "approved";
    (*m)["kyc_verified"] = true;
    (*m)["abilities"] = SandboxJson::array();
    // The status is held twice, on the account's membership and on the shop's entry. Both must
    // change together or the routes reading one would disagree with those reading the other.
    server.state()["seller"]["shops"][key]["status"] = "approved";
    SandboxJson &record = recordOf(server, key);
    record["approved_at"] = isoMinutesAgo(0);
    record.erase("rejection_reason");
    // Documents under review are approved along with the shop, while those already rejected keep
    // their status and note.
    for (auto &d : record["documents"])
        if (d.value("status", "") == "pending")
            d["status"] = "approved";
    auto &figures = server.state()["seller"]["figures"];
    // The new shop gets its own copy of the empty shop's figures. Figures it already has are kept,
    // so a second approval does not wipe them.
    if (!figures.contains(key) && figures.contains(kOnboardingEmptyShop))
        figures[key] = figures[kOnboardingEmptyShop];
    return true;
}

bool sandboxRejectShop(SandboxServer &server, const QString &account, const QString &reason)
{
    const std::string key = s(account);
    SandboxJson *m = membershipOf(server, key);
    if (!m)
        return false;
    (*m)["status"] = "rejected";
    // The second copy of the status follows, as on approval. Documents, verification flag and
    // abilities are left as they were.
    server.state()["seller"]["shops"][key]["status"] = "rejected";
    SandboxJson &record = recordOf(server, key);
    // A rejection without a reason also removes the reason of an earlier one, so the status answer
    // does not show an outdated text.
    if (reason.isEmpty())
        record.erase("rejection_reason");
    else
        record["rejection_reason"] = s(reason);
    return true;
}

void sandboxPublishTerms(SandboxServer &server, const QString &version)
{
    server.state()["seller"]["terms"]["version"] = s(version);
    // Approved shops alone are asked to accept the new version; a pending request is left
    // unmarked. `a` refers to the stored account, so the flag is written straight into the state.
    for (auto &[key, a] : accounts(server).items())
        if (a.contains("seller") && a["seller"].is_object() && a["seller"].value("status", "") == "approved")
            a["seller"]["terms_required"] = true;
}

static void installSellerOnboardingRoutes(SandboxServer &server)
{
    // Installing the routes sets the terms afresh. The version text is what the accept route
    // compares with the one the client has read, so the two must match letter for letter.
    server.state()["seller"]["terms"] = {
        {"version", "1403.2"},
        {"title", "قرارداد همکاری فروشندگان کلوارو"},
        {"html",
         "<h3>۱. موضوع قرارداد</h3><p>این قرارداد شرایط عرضهٔ کالا توسط فروشنده در بازار کلوارو و خدماتی را که "
         "کلوارو برای فروش، پرداخت و ارسال در اختیار فروشنده می‌گذارد تعیین می‌کند.</p>"
         "<h3>۲. تعهدات فروشنده</h3><ul><li>کالا باید با مشخصات و تصاویر درج‌شده در صفحهٔ محصول یکسان باشد.</li>"
         "<li>سفارش‌ها حداکثر تا پایان مهلت ارسال تأیید و تحویل پست یا پیک شوند.</li>"
         "<li>قیمت‌ها شامل همهٔ هزینه‌ها و مالیات باشد و پس از ثبت سفارش تغییر نکند.</li></ul>"
         "<h3>۳. کارمزد و تسویه</h3><p>کارمزد هر دسته طبق جدول کارمزدها از مبلغ فروش کسر می‌شود و مانده، پس از "
         "تحویل کالا و پایان مهلت مرجوعی، به شبای ثبت‌شدهٔ فروشنده واریز می‌شود.</p>"
         "<h3>۴. مرجوعی و داوری</h3><p>درخواست‌های مرجوعی ظرف هفت روز از تحویل پذیرفته می‌شود و در اختلاف‌ها "
         "نظر واحد داوری کلوارو ملاک است.</p>"
         "<h3>۵. تغییر قرارداد</h3><p>نسخهٔ تازهٔ قرارداد از راه پنل فروشندگان اعلام می‌شود و ادامهٔ فروش به "
         "پذیرش آن بستگی دارد.</p>"}};

    // An approved shop whose owner still has to accept the new version of the terms.
    accounts(server)[kTermsAccount] = {
        {"id", 1005},
        {"name", "کاوه مرادی"},
        {"mobile", kTermsAccount},
        {"password", kPassword},
        {"seller",
         {{"id", 505}, {"shop_name", "کتاب‌سرای مرادی"}, {"slug", "moradi-books"}, {"status", "approved"},
          {"role", "owner"}, {"abilities", SandboxJson::array()}, {"terms_required", true}, {"kyc_verified", true},
          {"in_debt", false}, {"on_vacation", false}}}};
    // The shop's entry repeats the status of the membership above and has to agree with it.
    server.state()["seller"]["shops"][kTermsAccount] = {
        {"status", "approved"},
        {"notifications", SandboxJson::array()},
        {"team", {{"members", SandboxJson::array()}, {"max_members", 2}}}};
    {
        // Both dates lie 60 * 24 * 40 = 57,600 minutes back, which is forty days. The old
        // acceptance stays on record, but the terms route does not show it while "terms_required"
        // is true.
        SandboxJson &record = recordOf(server, kTermsAccount);
        record["approved_at"] = isoMinutesAgo(60 * 24 * 40);
        record["terms_accepted_at"] = isoMinutesAgo(60 * 24 * 40);
        record["bank"] = {{"iban", "IR820540102680020817909002"}, {"account_holder", "کاوه مرادی"}};
        // The copy is made if the empty shop's figures are in the state by now, so they have to be
        // set up before these routes are installed.
        auto &figures = server.state()["seller"]["figures"];
        if (figures.contains(kOnboardingEmptyShop))
            figures[kTermsAccount] = figures[kOnboardingEmptyShop];
    }
    // The sample shop, open for more than a year.
    {
        SandboxJson &record = recordOf(server, "09120000002");
        record["approved_at"] = isoMinutesAgo(60 * 24 * 420);
        record["terms_accepted_at"] = isoMinutesAgo(60 * 24 * 90);
        record["bank"] = {{"iban", "IR062960000000100324200001"}, {"account_holder", "رضا نیک‌نام"}};
        // The renewed national card the review team approved three days ago.
        record["documents"] = SandboxJson::array({document(3, "national_card", "approved", "", 60 * 24 * 3 + 60)});
    }
    // The shop request under review: a national card waiting for review and a
    // birth certificate the team could not read.
    {
        SandboxJson &record = recordOf(server, kPendingAccount);
        // The newer document comes first, in the order the upload route keeps by inserting at the
        // front. The card was sent 90 minutes ago and the certificate 26 hours ago.
        record["documents"] = SandboxJson::array(
            {document(702, "national_card", "pending", "", 90),
             document(701, "birth_certificate", "rejected", "", 60 * 26,
                      "تصویر تار است؛ لطفاً تصویر واضح‌تری بفرستید.")});
    }

    server.route("POST", QStringLiteral("/seller/register"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        // Any membership blocks a new request, a rejected one included.
        if (membershipOf(server, key))
            return SandboxResponse::error(409, QStringLiteral("conflict"),
                                          QStringLiteral("برای این حساب قبلاً درخواست فروشگاه ثبت شده است."));
        const SandboxJson body = request.json();
        if (!body.is_object())
            return onboardingInvalid({{"shop_name", {"نام فروشگاه را وارد کنید."}}});
        // Errors are gathered for all fields before answering, so the form can mark them in one
        // go. Nothing is stored until the set proves empty.
        SandboxJson fields = SandboxJson::object();
        const std::string shopName = QString::fromStdString(body.value("shop_name", "")).trimmed().toStdString();
        // The length is taken from the QString because a std::string counts bytes: a single
        // Persian letter takes two bytes in UTF-8 and would pass as two characters.
        if (QString::fromStdString(shopName).size() < 2)
            fields["shop_name"] = {"نام فروشگاه را وارد کنید."};
        const std::string type = body.value("type", "");
        if (type != "individual" && type != "company")
            fields["type"] = {"نوع فروشنده را انتخاب کنید."};
        // The type of the default decides the type value() returns, so qint64(0) keeps large ids
        // from being cut to an int. A missing id is read as 0 and goes through the same check.
        const qint64 provinceId = body.value("province_id", qint64(0));
        const qint64 cityId = body.value("city_id", qint64(0));
        if (!validCity(provinceId, cityId))
            fields["city_id"] = {"شهر انتخاب‌شده معتبر نیست."};
        // The code is optional, but once sent it must come to 10 or 11 digits after separators are
        // stripped.
        if (body.contains("national_code")) {
            const QString code = digitsOf(body.value("national_code", ""));
            if (code.size() != 10 && code.size() != 11)
                fields["national_code"] = {"کد ملی / شناسه ملی معتبر نیست."};
        }
        if (body.value("accept_terms", false) != true)
            fields["accept_terms"] = {"پذیرش قرارداد همکاری الزامی است."};
        if (!fields.empty())
            return onboardingInvalid(fields);

        // `next` refers to the counter in the state. If no number is there yet, it is set to 600
        // and then raised, so the first request gets 601.
        auto &next = server.state()["seller"]["next_shop"];
        if (!next.is_number())
            next = 600;
        next = next.get<int>() + 1;
        // Writing this object is what gives the account a shop: from here on membershipOf finds it
        // and a second registration meets the 409 above.
        accounts(server)[key]["seller"] = {{"id", next}, {"shop_name", shopName}, {"slug", slugOf(key)},
                                          {"status", "pending"}, {"role", "owner"},
                                          {"abilities", SandboxJson::array()}, {"terms_required", false},
                                          {"kyc_verified", false}, {"in_debt", false}, {"on_vacation", false}};
        server.state()["seller"]["shops"][key] = {
            {"status", "pending"},
            {"notifications", SandboxJson::array()},
            {"team", {{"members", SandboxJson::array()}, {"max_members", 1}}}};
        SandboxJson &record = recordOf(server, key);
        // recordOf may have just made the record with yesterday's date, or an older one may exist,
        // so the date is set to now in either case.
        record["registered_at"] = isoMinutesAgo(0);
        record["request"] = body;
        // Acceptance was required by the checks above, so its date is the moment of registration.
        record["terms_accepted_at"] = isoMinutesAgo(0);
        return SandboxResponse::envelope(statusOf(server, key), SandboxJson::object(), 201);
    });

    server.route("GET", QStringLiteral("/seller/status"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        if (!membershipOf(server, key))
            return noShop();
        return SandboxResponse::envelope(statusOf(server, key));
    });

    server.route("GET", QStringLiteral("/seller/terms"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        SandboxJson terms = termsOf(server);
        // The terms can be read without signing in or owning a shop. In both cases `m` is null and
        // "required" is false.
        const SandboxJson *m = key.empty() ? nullptr : membershipOf(server, key);
        terms["required"] = m ? m->value("terms_required", false) : false;
        // The acceptance date is shown when no newer version is waiting. The record is looked up
        // with contains() and not through recordOf, so that reading the terms does not create one.
        if (m && !m->value("terms_required", false) && onboarding(server).contains(key)
            && onboarding(server)[key].contains("terms_accepted_at"))
            terms["accepted_at"] = onboarding(server)[key]["terms_accepted_at"];
        return SandboxResponse::envelope(terms);
    });

    server.route("POST", QStringLiteral("/seller/terms/accept"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        SandboxJson *m = membershipOf(server, key);
        if (!m)
            return noShop();
        const SandboxJson body = request.json();
        const std::string current = termsOf(server).value("version", "");
        // The version is optional, and without it the current terms are accepted. If a client read
        // "1403.2" and sandboxPublishTerms has since set another version, it gets the 409 and must
        // read again before accepting.
        if (body.is_object() && body.contains("version") && body["version"] != current)
            return SandboxResponse::error(409, QStringLiteral("terms_outdated"),
                                          QStringLiteral("نسخهٔ تازه‌تری از قرارداد منتشر شده است؛ آن را دوباره بخوانید."));
        (*m)["terms_required"] = false;
        // The flag is cleared and the date renewed together, as the terms route needs both to show
        // the acceptance.
        recordOf(server, key)["terms_accepted_at"] = isoMinutesAgo(0);
        return SandboxResponse::envelope({{"accepted", true}, {"version", current}});
    });

    server.route("GET", QStringLiteral("/seller/kyc/documents"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        if (!membershipOf(server, key))
            return noShop();
        return SandboxResponse::envelope(documentsAnswer(server, key));
    });

    server.route("POST", QStringLiteral("/seller/kyc/documents"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        if (!membershipOf(server, key))
            return noShop();
        QString type;
        QString note;
        const SandboxPart *file = nullptr;
        // `file` will point into this list, so the list must outlive its last use when the upload
        // is kept below. If a field occurs more than once, the last part wins.
        const QList<SandboxPart> parts = sandboxMultipart(request);
        for (const SandboxPart &part : parts) {
            if (part.isFile && part.name == u"file")
                file = &part;
            else if (part.name == u"type")
                type = QString::fromUtf8(part.content);
            else if (part.name == u"note")
                note = QString::fromUtf8(part.content).trimmed();
        }
        if (type.isEmpty())
            return onboardingInvalid({{"type", {"نوع مدرک را انتخاب کنید."}}});
        if (!file || file->content.isEmpty())
            return onboardingInvalid({{"file", {"تصویر مدرک انتخاب نشده است."}}});
        // The test goes by the type given with the part, so "image/png" and "image/jpeg" pass
        // while "application/pdf" is refused.
        if (!file->type.startsWith("image/"))
            return onboardingInvalid({{"file", {"فایل انتخاب‌شده تصویر نیست."}}});
        // This comes after all the checks because both calls change the server's state: one takes
        // a number and the other keeps the upload. A refused request leaves neither behind.
        SandboxJson d = document(nextDocumentId(server), s(type).c_str(), "pending",
                                 s(SandboxAccount::of(server).keepUpload(*file)), 0);
        if (!note.isEmpty())
            d["note"] = s(note);
        // The newest document goes to the front. Both calls of recordOf give the same record, made
        // by the first if it did not exist.
        recordOf(server, key)["documents"].insert(recordOf(server, key)["documents"].begin(), d);
        return SandboxResponse::envelope(d, SandboxJson::object(), 201);
    });

    server.route("DELETE", QStringLiteral("/seller/kyc/documents/{id}"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        if (!membershipOf(server, key))
            return noShop();
        // The search stays within the caller's own record, so the id of another account's document
        // ends in the 404.
        auto &documents = recordOf(server, key)["documents"];
        for (auto it = documents.begin(); it != documents.end(); ++it) {
            // Ids are compared as text, which spares parsing the path: "abc" or "0701" simply
            // matches nothing.
            if (std::to_string(it->value("id", 0)) != s(request.param(0)))
                continue;
            // Pending and rejected documents may go, but an approved one stays as part of the
            // finished review.
            if (it->value("status", "") == "approved")
                return SandboxResponse::error(422, QStringLiteral("not_deletable"),
                                              QStringLiteral("مدرک تأییدشده قابل حذف نیست."));
            // The erase invalidates the iterator, so the handler returns at once and does not
            // continue the loop.
            documents.erase(it);
            return SandboxResponse::envelope({{"deleted", true}});
        }
        return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("مدرک پیدا نشد."));
    });

    server.route("PUT", QStringLiteral("/seller/kyc/bank"), [&server](const SandboxRequest &request) {
        const std::string key = onboardingAccountOf(server, request);
        if (key.empty())
            return onboardingSignInFirst();
        const SandboxJson *m = membershipOf(server, key);
        if (!m)
            return noShop();
        // The lock applies to the approved status alone. The owner of a pending or rejected shop
        // can still correct the account.
        if (m->value("status", "") == "approved")
            return SandboxResponse::error(409, QStringLiteral("bank_locked"),
                                          QStringLiteral("اطلاعات بانکی فروشگاه تأییدشده فقط با «درخواست تغییر اطلاعات» "
                                                         "عوض می‌شود."));
        const SandboxJson body = request.json();
        // A body that is not an object gives two empty texts, which then fail the checks below and
        // are reported as ordinary field errors.
        const std::string iban = body.is_object() ? body.value("iban", "") : "";
        const std::string holder = body.is_object() ? body.value("account_holder", "") : "";
        SandboxJson fields = SandboxJson::object();
        static const QRegularExpression ibanForm(QStringLiteral("^IR[0-9]{24}$"));
        // The form is strict: capital "IR" and 24 digits, 26 characters in all, with no spaces.
        if (!ibanForm.match(QString::fromStdString(iban)).hasMatch())
            fields["iban"] = {"شماره شبا باید IR و ۲۴ رقم باشد."};
        if (QString::fromStdString(holder).trimmed().isEmpty())
            fields["account_holder"] = {"نام صاحب حساب را وارد کنید."};
        if (body.is_object() && body.contains("card_number")) {
            // The card number is optional. Separators are ignored when counting, but the number is
            // stored below as it was sent.
            const qsizetype digits = digitsOf(body.value("card_number", "")).size();
            if (digits != 16)
                fields["card_number"] = {"شماره کارت باید ۱۶ رقم باشد."};
        }
        if (!fields.empty())
            return onboardingInvalid(fields);
        SandboxJson &record = recordOf(server, key);
        // The whole bank entry is replaced, so a card number saved earlier disappears unless it is
        // sent again.
        record["bank"] = {{"iban", iban}, {"account_holder", holder}};
        // The body is surely an object here, since any other kind has already been turned away
        // with the IBAN error.
        if (body.contains("card_number"))
            record["bank"]["card_number"] = body["card_number"];
        return SandboxResponse::envelope(documentsAnswer(server, key));
    });

    // The review team, for the standalone server.
    server.route("POST", QStringLiteral("/_sandbox/shops/{mobile}/approve"), [&server](const SandboxRequest &request) {
        if (!sandboxApproveShop(server, request.param(0)))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("درخواستی پیدا نشد."));
        return SandboxResponse::envelope({{"approved", true}});
    });
    server.route("POST", QStringLiteral("/_sandbox/shops/{mobile}/reject"), [&server](const SandboxRequest &request) {
        const SandboxJson body = request.json();
        // A missing or unusable body gives an empty reason, which sandboxRejectShop takes as a
        // rejection without explanation.
        const QString reason = body.is_object() ? QString::fromStdString(body.value("reason", "")) : QString();
        if (!sandboxRejectShop(server, request.param(0), reason))
            return SandboxResponse::error(404, QStringLiteral("not_found"), QStringLiteral("درخواستی پیدا نشد."));
        return SandboxResponse::envelope({{"rejected", true}});
    });
}
SANDBOX_ROUTES(installSellerOnboardingRoutes)
