// The seller catalogue repository against the substitute server: the exact request
// of every method, idempotency keys kept across a lost answer and renewed after a
// definite answer or a change (of a body, or of an uploaded file in place), downloads
// kept byte for byte under their own answer limit, tolerant and strict answer
// reading, and the sample shop's catalogue that the server serves.
#include "kelvaro_test.h"

#include "account/sandbox_account.h"
#include "core/api/api_exception.h"
#include "customer_test_scope.h"
#include "features/seller/products/data/seller_products_repository.h"
#include "sandbox_server.h"
#include "seller/sandbox_catalogue.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

namespace {
// Used both to sign in and to find the shop in the server's state, so the repository's calls and
// the direct looks through shop() concern one and the same catalogue. The expected export is
// computed for this number too.
const char kSampleSeller[] = "09120000002";

// A small PNG picture's bytes (the server refuses anything else as a library picture).
QByteArray repoPictureBytes()
{
    // The picture is painted and encoded in memory: QBuffer writes straight into bytes, so the
    // finished PNG is there as soon as save() returns, with no file involved.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(QColor("#7C3AED"));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One signed-in seller with a server and a temporary folder. The tests build their own fixture, so
// products made or changed by one do not show in the counts of another. Files made by file() last
// as long as the fixture, so it has to outlive the calls that upload them.
struct RepoFixture : SignedInSample {
    QTemporaryDir dir;
    RepoFixture() : SignedInSample(QString::fromLatin1(kSampleSeller)) {}
    // Looked up through the provider at each use. The retry tests call this several times and
    // expect a kept idempotency key to be found again, so that key has to live longer than a
    // single call.
    SellerProductsRepository &repo() { return *sellerProductsRepositoryProvider(customer->scope()); }
    // A reference into the server's live state, not a copy: a size or product read after a call
    // shows what the call changed. A test that compares must therefore copy the earlier value
    // first.
    SandboxJson &shop() { return SandboxCatalogue::of(server, kSampleSeller); }
    // A file under folders of the temporary directory, made with the content.
    QString file(const QString &relative, const QByteArray &content)
    {
        // Creates the folders of the relative path first, since opening a file does not make them.
        // Truncate replaces the content if the name was used before, and the QFile closes on
        // return, so the content is written out before a caller hands the path to an upload.
        const QString path = dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }
    QList<SandboxRequest> sent(const QByteArray &method, const QString &path) const
    {
        // Keeps the order that requestsTo() gives, which lets callers compare first() with last().
        // The method matters because one path can serve several, as /seller/products does for the
        // list (GET) and for create (POST).
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out.append(r);
        return out;
    }
    // A large number instead of 1, because Qt may resend a request by itself when the connection
    // drops. If such a resend were answered, the call would succeed and the lost answer would not
    // be seen. 0 lets answers through again.
    void loseAnswers(bool lose) { server.state()["seller"]["drop_catalogue_answers"] = lose ? 1000 : 0; }
};

// The parts of a multipart request: "name=value" for a field, "name@file name" for a file.
QStringList partsOf(const SandboxRequest &request)
{
    QStringList out;
    for (const SandboxPart &p : sandboxMultipart(request))
        out << (p.isFile ? p.name + QLatin1Char('@') + p.fileName : p.name + QLatin1Char('=') + QString::fromUtf8(p.content));
    return out;
}

QString encoded(const QString &text)
{
    // Encodes the UTF-8 bytes, so "قاب" becomes "%D9%82%D8%A7%D8%A8". The result is plain ASCII,
    // which makes the Latin-1 conversion lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Returns a fresh, equal body at each call. The retry test depends on this: its second create must
// carry the same content as the lost one to count as the same attempt.
JsonValue kCreateBody()
{
    // The key order and the explicit null are part of the expectation, since the "create" row
    // compares the sent text character by character. A change here needs the same change in that
    // row.
    return {{"name", "کیف لپ‌تاپ"}, {"type", "simple"}, {"category_id", 3},
            {"price_toman", 850000}, {"compare_price_toman", nullptr}, {"status", "draft"}};
}

using RepoCall = std::function<QCoro::Task<void>(RepoFixture &)>;

// Gives calls with different result types the one type that RepoCall stores. Methods that already
// return Task<void>, such as deleteProduct(), go into the table without it.
template <class T>
QCoro::Task<void> dropResult(QCoro::Task<T> task)
{
    // The task is taken by value, so this coroutine owns it until it finishes. A failure inside it
    // is rethrown by co_await and reaches the caller unchanged; only the result is dropped.
    co_await std::move(task);
}

// Every call of the request table, by row name.
const QHash<QString, RepoCall> &repoCalls()
{
    // Built once, at first use. The names are the link to the tests: the request table finds its
    // call by the row's tag, and the retry and unreadable-answer tests by a "call" column, so
    // renaming one here means renaming it there.
    static const QHash<QString, RepoCall> calls{
        {"product", [](RepoFixture &f) { return dropResult(f.repo().product(7001)); }},
        {"create", [](RepoFixture &f) { return dropResult(f.repo().create(kCreateBody())); }},
        {"update",
         [](RepoFixture &f) {
             // A null in an update has to reach the server as null. Leaving the key out would be a
             // different request, one that does not mention the summary at all.
             JsonValue body = {{"name", "هدفون NX20"}, {"summary", nullptr}};
             return dropResult(f.repo().update(7001, std::move(body)));
         }},
        {"duplicate", [](RepoFixture &f) { return dropResult(f.repo().duplicate(7001)); }},
        {"delete", [](RepoFixture &f) { return f.repo().deleteProduct(7004); }},
        {"form options", [](RepoFixture &f) { return dropResult(f.repo().formOptions()); }},
        {"list, nothing chosen",
         [](RepoFixture &f) {
             return dropResult(f.repo().list(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1));
         }},
        {"list, every filter",
         [](RepoFixture &f) {
             // The fourth argument has three states: false asks for products without stock and is
             // sent as in_stock=0, true is sent as in_stock=1, and nullopt leaves the filter out
             // of the query.
             return dropResult(f.repo().list(QStringLiteral("published"), QStringLiteral("own"), 1, false, QStringLiteral("قاب"), 2));
         }},
        {"list, in stock",
         [](RepoFixture &f) { return dropResult(f.repo().list(QString(), std::nullopt, std::nullopt, true, QString(), 1)); }},
        {"bulk stock, products in a warehouse",
         [](RepoFixture &f) {
             QList<qint64> ids = {7001, 7002};
             return dropResult(f.repo().bulkStock(QStringLiteral("set"), 5, std::move(ids), std::nullopt, 2));
         }},
        {"bulk stock, variants only",
         [](RepoFixture &f) {
             // With nullopt for the product ids, the body must have no "ids" key at all, not an
             // empty list. The warehouse argument is left to its default and must not appear
             // either.
             QList<qint64> variantIds = {8002};
             return dropResult(f.repo().bulkStock(QStringLiteral("decrease"), 2, std::nullopt, std::move(variantIds)));
         }},
        {"bulk stock, no warehouse",
         [](RepoFixture &f) {
             // A quantity of 0 is a given value and has to be sent. Treating it as "not chosen"
             // would drop it from the body.
             QList<qint64> ids = {7001};
             return dropResult(f.repo().bulkStock(QStringLiteral("increase"), 0, std::move(ids)));
         }},
        {"bulk delete",
         [](RepoFixture &f) {
             QList<qint64> ids = {7004, 7005};
             return dropResult(f.repo().bulkDelete(std::move(ids)));
         }},
        {"bulk price, percent",
         [](RepoFixture &f) {
             QList<qint64> ids = {7001};
             return dropResult(f.repo().bulkPrice(std::move(ids), QStringLiteral("percent"), QStringLiteral("increase"),
                                                  QStringLiteral("12.5"), 1000));
         }},
        {"bulk price, set drops the direction",
         [](RepoFixture &f) {
             // A direction is passed on purpose although the mode is "set": the expected body has
             // none, so the repository must remove it. The rounding of 0, in contrast, stays in
             // the body.
             QList<qint64> ids = {7001};
             return dropResult(f.repo().bulkPrice(std::move(ids), QStringLiteral("set"), QStringLiteral("decrease"),
                                                  QStringLiteral("990000"), 0));
         }},
        {"variants of a new product",
         [](RepoFixture &f) {
             // Attribute 2 has no chosen values and must vanish from the request. The others keep
             // the order given here, 4 before 1 and value 402 before 401, so sorting them anywhere
             // would break the row.
             SpVariantChoices choices = {{4, {402, 401}}, {2, {}}, {1, {101}}};
             return dropResult(f.repo().generateVariants(std::move(choices), std::nullopt));
         }},
        {"variants of a saved product",
         [](RepoFixture &f) {
             // The product id goes into the path, giving /seller/products/7002/variants/generate,
             // while the body keeps the same form as for a new product.
             SpVariantChoices choices = {{1, {101, 104}}};
             return dropResult(f.repo().generateVariants(std::move(choices), 7002));
         }},
        {"catalogue, every filter",
         [](RepoFixture &f) { return dropResult(f.repo().catalog(3, 3, 2, QStringLiteral("گوشی"))); }},
        {"catalogue, nothing chosen",
         [](RepoFixture &f) { return dropResult(f.repo().catalog(std::nullopt, std::nullopt, 1, QString())); }},
        {"offer, no warehouse", [](RepoFixture &f) { return dropResult(f.repo().offer(1, std::nullopt)); }},
        {"offer in a warehouse", [](RepoFixture &f) { return dropResult(f.repo().offer(1, 2)); }},
        {"save offer",
         [](RepoFixture &f) {
             // Null and the empty list must both survive into the sent body; neither may be
             // dropped as an empty value.
             JsonValue body = {{"is_active", true}, {"preparation_days", nullptr}, {"warehouse_id", 2},
                               {"variants", SandboxJson::array()}};
             return dropResult(f.repo().saveOffer(1, std::move(body)));
         }},
        {"media", [](RepoFixture &f) { return dropResult(f.repo().media(QStringLiteral("w8"), 2)); }},
        {"media, no search", [](RepoFixture &f) { return dropResult(f.repo().media(std::nullopt, 1)); }},
        {"upload media",
         [](RepoFixture &f) { return dropResult(f.repo().uploadMedia(f.file("shots/2026/cover.png", repoPictureBytes()))); }},
        {"upload product file",
         [](RepoFixture &f) { return dropResult(f.repo().uploadProductFile(f.file("books/guide.pdf", "%PDF"))); }},
        {"import CSV",
         [](RepoFixture &f) {
             return dropResult(f.repo().importCsv(f.file("in/products.csv", "نام,کد کالا,قیمت,موجودی\nدفتر,NB-1,45000,3\n")));
         }},
        {"import pictures",
         [](RepoFixture &f) { return dropResult(f.repo().importImages(f.file("in/photos.zip", "PK\x03\x04"))); }},
        {"imports", [](RepoFixture &f) { return dropResult(f.repo().imports(2)); }},
        {"import report", [](RepoFixture &f) { return dropResult(f.repo().importDetail(9102)); }},
        {"export", [](RepoFixture &f) { return dropResult(f.repo().exportCsv()); }},
        {"import template", [](RepoFixture &f) { return dropResult(f.repo().importTemplate()); }},
        {"brand authorisations",
         [](RepoFixture &f) { return dropResult(f.repo().brandAuthorizations(1, std::nullopt)); }},
        {"brand authorisations by status",
         [](RepoFixture &f) { return dropResult(f.repo().brandAuthorizations(2, QStringLiteral("pending"))); }},
        {"request a brand authorisation",
         [](RepoFixture &f) {
             // The spaces around the note are there to be trimmed: the part must read
             // "note=نمایندگی رسمی". The space inside the file name must stay, and the folder
             // "docs" must not appear in it.
             return dropResult(f.repo().requestBrandAuthorization(5, f.file("docs/hira dealer.pdf", "%PDF"),
                                                                  QStringLiteral("  نمایندگی رسمی  ")));
         }},
        {"request without a note",
         [](RepoFixture &f) {
             // A note of nothing but white space is empty once trimmed, and an empty note is left
             // out instead of being sent as a blank "note" part.
             return dropResult(f.repo().requestBrandAuthorization(5, f.file("docs/hira.jpg", "jpeg"), QStringLiteral(" \n")));
         }},
        {"withdraw a brand authorisation", [](RepoFixture &f) { return f.repo().withdrawBrandAuthorization(9203); }},
    };
    return calls;
}
} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus "_data", and the others
// once. Most checks wait with awaitTask(); failureCodeOf() is used where a call must fail and its
// code is enough, and awaitTaskOrThrow() where the exception itself is examined.
class TestSellerProductsRepository : public QObject {
    Q_OBJECT
private slots:
    // Method, path with its query as sent, the JSON body ("" for none) or the multipart
    // parts, and whether an idempotency key goes with it. Every call is answered by the
    // sample shop's routes.
    void everyMethodSendsItsExactRequest_data()
    {
        // The order of these columns is the order in which row() streams its values. It differs
        // from the order of row()'s parameters, where "keyed" comes before "parts", so a new
        // column needs care in both places.
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QByteArray>("accept");
        const QByteArray csv("text/csv, application/json");
        // The defaults suit a call without a file that expects JSON. Rows for uploads give the
        // parts and an empty body, and the two CSV downloads give their own accept value.
        auto row = [&](const char *name, const char *method, const QString &target, const QByteArray &body, bool keyed,
                       const QStringList &parts = {}, const QByteArray &accept = QByteArray("application/json")) {
            // QVERIFY2 returns from this lambda alone: a row whose name has no call in repoCalls()
            // is recorded as a failure and not added, and the following rows are still checked.
            QVERIFY2(repoCalls().contains(QString::fromUtf8(name)), name);
            QTest::newRow(name) << QByteArray(method) << target << body << parts << keyed << accept;
        };
        row("product", "GET", "/seller/products/7001", "", false);
        // A key goes with create, duplicate, both imports and the brand authorisation request. The
        // other POST calls, namely the bulk changes, the variant generation and the uploads of
        // media and product files, go without one, as do GET, PUT and DELETE.
        row("create", "POST", "/seller/products",
            R"({"name":"کیف لپ‌تاپ","type":"simple","category_id":3,"price_toman":850000,"compare_price_toman":null,"status":"draft"})",
            true);
        row("update", "PUT", "/seller/products/7001", R"({"name":"هدفون NX20","summary":null})", false);
        row("duplicate", "POST", "/seller/products/7001/duplicate", "", true);
        row("delete", "DELETE", "/seller/products/7004", "", false);
        row("form options", "GET", "/seller/products/form-options", "", false);
        // The call names just the page; the size of 20 is added by the repository. Media pages ask
        // for 30 instead, while the catalogue, imports and brand authorisations send no size.
        row("list, nothing chosen", "GET", "/seller/products?page=1&per_page=20", "", false);
        // The target is compared as text, so the order of the query items counts, and the search
        // word has to arrive percent-encoded.
        row("list, every filter", "GET",
            "/seller/products?status=published&kind=own&category=1&in_stock=0&q=" + encoded("قاب") + "&page=2&per_page=20", "",
            false);
        // The call passes empty strings for the status and the search. They count as not chosen,
        // just like nullopt, so neither "status=" nor "q=" may appear.
        row("list, in stock", "GET", "/seller/products?in_stock=1&page=1&per_page=20", "", false);
        row("bulk stock, products in a warehouse", "POST", "/seller/products/bulk/stock",
            R"({"ids":[7001,7002],"mode":"set","quantity":5,"warehouse_id":2})", false);
        row("bulk stock, variants only", "POST", "/seller/products/bulk/stock", R"({"variant_ids":[8002],"mode":"decrease","quantity":2})",
            false);
        row("bulk stock, no warehouse", "POST", "/seller/products/bulk/stock", R"({"ids":[7001],"mode":"increase","quantity":0})", false);
        row("bulk delete", "POST", "/seller/products/bulk/delete", R"({"ids":[7004,7005]})", false);
        // The value stays a string from the caller to the server, so a percentage such as 12.5
        // does not pass through a floating-point number on the way.
        row("bulk price, percent", "POST", "/seller/products/bulk/price",
            R"({"ids":[7001],"mode":"percent","direction":"increase","value":"12.5","round_to_toman":1000})", false);
        row("bulk price, set drops the direction", "POST", "/seller/products/bulk/price",
            R"({"ids":[7001],"mode":"set","value":"990000","round_to_toman":0})", false);
        // JSON object keys are strings, so attribute id 4 becomes "4". The value ids inside the
        // lists stay numbers.
        row("variants of a new product", "POST", "/seller/products/variants/generate",
            R"({"attribute_value_ids":{"4":[402,401],"1":[101]}})", false);
        row("variants of a saved product", "POST", "/seller/products/7002/variants/generate",
            R"({"attribute_value_ids":{"1":[101,104]}})", false);
        row("catalogue, every filter", "GET", "/seller/catalog?q=" + encoded("گوشی") + "&brand=3&category=3&page=2", "", false);
        // The empty search text of this call is dropped in the same way as in the product list,
        // leaving the page as the whole query.
        row("catalogue, nothing chosen", "GET", "/seller/catalog?page=1", "", false);
        row("offer, no warehouse", "GET", "/seller/catalog/1/offer", "", false);
        row("offer in a warehouse", "GET", "/seller/catalog/1/offer?warehouse_id=2", "", false);
        row("save offer", "PUT", "/seller/catalog/1/offer",
            R"({"is_active":true,"preparation_days":null,"warehouse_id":2,"variants":[]})", false);
        row("media", "GET", "/seller/media?q=w8&page=2&per_page=30", "", false);
        row("media, no search", "GET", "/seller/media?page=1&per_page=30", "", false);
        // The file was made as shots/2026/cover.png, but the part carries the last piece of the
        // path alone. The "collection" field comes from the repository, not from the caller.
        row("upload media", "POST", "/seller/media", "", false, {"collection=products", "file@cover.png"});
        row("upload product file", "POST", "/seller/products/files", "", false, {"file@guide.pdf"});
        row("import CSV", "POST", "/seller/products/import", "", true, {"file@products.csv"});
        row("import pictures", "POST", "/seller/products/import-images", "", true, {"file@photos.zip"});
        row("imports", "GET", "/seller/imports?page=2", "", false);
        row("import report", "GET", "/seller/imports/9102", "", false);
        // JSON is accepted next to CSV because a refused download is answered with a JSON error,
        // which the client has to read for its code.
        row("export", "GET", "/seller/products/export", "", false, {}, csv);
        row("import template", "GET", "/seller/products/import/template", "", false, {}, csv);
        row("brand authorisations", "GET", "/seller/brand-authorizations?page=1", "", false);
        row("brand authorisations by status", "GET", "/seller/brand-authorizations?status=pending&page=2", "", false);
        // The fields come before the document, and the comparison fails on any other order.
        row("request a brand authorisation", "POST", "/seller/brand-authorizations", "", true,
            {"brand_id=5", "note=نمایندگی رسمی", "document@hira dealer.pdf"});
        row("request without a note", "POST", "/seller/brand-authorizations", "", true, {"brand_id=5", "document@hira.jpg"});
        row("withdraw a brand authorisation", "DELETE", "/seller/brand-authorizations/9203", "", false);
    }
    void everyMethodSendsItsExactRequest()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, parts);
        QFETCH(bool, keyed);
        QFETCH(QByteArray, accept);
        RepoFixture f;
        // The row's tag selects the call, and the call runs to its end before the log is read. A
        // failure answer from the sample shop would also fail the row, so the ids used must exist
        // there.
        awaitTask(repoCalls().value(QString::fromUtf8(QTest::currentDataTag()))(f));
        // Counts the requests of the whole fixture, so it shows two things: the call sends exactly
        // one request, and signing in leaves nothing in the log.
        QCOMPARE(int(f.server.requests().size()), 1);
        const SandboxRequest &sent = f.server.requests().constLast();
        QCOMPARE(sent.method, method);
        // The rows give paths without the base path of the API, which is added here.
        QCOMPARE(sent.target, SandboxServer::apiBasePath() + target);
        if (parts.isEmpty()) {
            // The body's keys in the order sent: the request table gives them in order.
            QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(body));
        } else {
            // A multipart body contains a boundary that the rows cannot foresee, so it is compared
            // by its parts and not as raw text.
            QVERIFY(sent.header("content-type").startsWith("multipart/form-data"));
            QCOMPARE(partsOf(sent), parts);
        }
        // Checked in both directions: a key that is sent where none belongs fails the row, just as
        // an absent one does.
        QCOMPARE(!sent.header("idempotency-key").isEmpty(), keyed);
        QCOMPARE(sent.header("accept"), accept);
    }

    void aLostCreateOrCopyRetriedMakesOneProductUnderOneKey_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("path");
        QTest::newRow("create") << "create" << "/seller/products";
        QTest::newRow("duplicate") << "duplicate" << "/seller/products/7001/duplicate";
    }
    void aLostCreateOrCopyRetriedMakesOneProductUnderOneKey()
    {
        QFETCH(QString, call);
        QFETCH(QString, path);
        RepoFixture f;
        // A copied number, taken before the first call. Later checks count from it, so they do not
        // depend on how many products the sample shop holds.
        const auto before = f.shop()["products"].size();
        // Every answer to the first call is lost, however often Qt repeats it on the
        // dropped connection; the server carries it out once.
        f.loseAnswers(true);
        // The caller sees a network failure although the server has already made the product. This
        // is the situation in which a careless retry would make a second one.
        QCOMPARE(failureCodeOf(repoCalls().value(call)(f)), QStringLiteral("network"));
        QCOMPARE(f.shop()["products"].size(), before + 1);
        // The server puts a new product at the front of its list, so this is the one made by the
        // lost call. Its id is remembered to compare with what the retry returns.
        const qint64 made = f.shop()["products"].front()["id"].get<qint64>();

        // Retried once: the same attempt, recognised; nothing more is made.
        f.loseAnswers(false);
        // Called directly and not through the table, because the table's calls drop the result and
        // the saved form is needed here.
        const SpProductSave saved = awaitTask(call == u"create" ? f.repo().create(kCreateBody()) : f.repo().duplicate(7001));
        QCOMPARE(f.shop()["products"].size(), before + 1);
        // The retry must be answered with the product of the lost call, and still be reported as
        // created, so that the caller can go on as if the first answer had arrived.
        QCOMPARE(saved.form.id, std::optional<qint64>(made));
        QVERIFY(saved.meta.created);
        QList<SandboxRequest> posts = f.sent("POST", path);
        // At least two: the lost request and the retry. The exact number is open, since Qt may
        // have resent the lost one.
        QVERIFY(posts.size() >= 2);
        QSet<QByteArray> keys;
        for (const SandboxRequest &r : posts)
            keys.insert(r.header("idempotency-key"));
        QCOMPARE(keys.size(), 1);

        // After that definite answer the next call is a new attempt with a new key.
        awaitTask(repoCalls().value(call)(f));
        posts = f.sent("POST", path);
        // The body is the same as before, so this shows that the key is dropped after a definite
        // answer and not merely tied to the content. The server accordingly makes a second
        // product.
        QVERIFY(!keys.contains(posts.last().header("idempotency-key")));
        QCOMPARE(f.shop()["products"].size(), before + 2);
    }

    void aChangedRequestAfterALostAnswerTakesANewKey()
    {
        RepoFixture f;
        const auto before = f.shop()["products"].size();
        f.loseAnswers(true);
        const JsonValue first = {{"name", "کیف لپ‌تاپ"}, {"type", "simple"}, {"category_id", 3}, {"status", "draft"}};
        QCOMPARE(failureCodeOf(f.repo().create(first)), QStringLiteral("network"));
        f.loseAnswers(false);
        JsonValue changed = first;
        changed["name"] = "کیف لپ‌تاپ چرمی";
        // A changed body must not travel under the kept key: the server would take it for the lost
        // request and answer with the old product. The name in the answer shows that the new body
        // was carried out.
        const SpProductSave saved = awaitTask(f.repo().create(changed));
        QCOMPARE(saved.form.name, QStringLiteral("کیف لپ‌تاپ چرمی"));
        const QList<SandboxRequest> posts = f.sent("POST", QStringLiteral("/seller/products"));
        // The first request belongs to the lost call and the last to the changed one, whatever
        // number of resends lies between them.
        QVERIFY(posts.first().header("idempotency-key") != posts.last().header("idempotency-key"));
        // The lost one was made too: two products, as two different requests.
        QCOMPARE(f.shop()["products"].size(), before + 2);

        // A copy of another product is another request as well.
        f.loseAnswers(true);
        // A copy has no body, so two copies differ in their path alone. The kept key must
        // therefore be tied to the product id as well, or the copy of 7008 would reuse the key of
        // the lost copy of 7001.
        QCOMPARE(failureCodeOf(f.repo().duplicate(7001)), QStringLiteral("network"));
        f.loseAnswers(false);
        awaitTask(f.repo().duplicate(7008));
        QVERIFY(f.sent("POST", QStringLiteral("/seller/products/7001/duplicate")).last().header("idempotency-key")
                != f.sent("POST", QStringLiteral("/seller/products/7008/duplicate")).last().header("idempotency-key"));
    }

    void anUploadRetriedKeepsItsKeyUntilTheFileChanges()
    {
        RepoFixture f;
        const QString csv = f.file(QStringLiteral("in/products.csv"), "نام,کد کالا,قیمت,موجودی\nدفتر,NB-1,45000,3\n");
        const auto importsBefore = f.shop()["imports"].size();
        // A flat list of pairs, sent then total. The last two entries are therefore the final
        // report.
        QList<qint64> progress;
        f.loseAnswers(true);
        QCOMPARE(failureCodeOf(f.repo().importCsv(csv)), QStringLiteral("network"));
        f.loseAnswers(false);
        UploadProgress onProgress = [&progress](qint64 sent, qint64 total) { progress << sent << total; };
        const SpImportStart started = awaitTask(f.repo().importCsv(csv, std::move(onProgress)));
        // One more import after two calls: the server recognised the retry by its key.
        QCOMPARE(f.shop()["imports"].size(), importsBefore + 1);
        QVERIFY(started.queued); // 202 without "queued"
        QCOMPARE(started.import.originalName, std::optional<QString>(QStringLiteral("products.csv")));
        QVERIFY(!progress.isEmpty());
        QVERIFY(progress.last() > 0);
        // Compares the sent count of the final report, second to last in the list, with its total.
        // Equal numbers, checked above to be greater than 0, mean the upload was reported to its
        // end.
        QCOMPARE(progress.at(progress.size() - 2), progress.last()); // sent it all
        QList<SandboxRequest> posts = f.sent("POST", QStringLiteral("/seller/products/import"));
        const QByteArray key = posts.last().header("idempotency-key");
        for (const SandboxRequest &r : posts)
            QCOMPARE(r.header("idempotency-key"), key);

        // Lost again, then the same file is saved anew in place (same path and size,
        // a later modification time): another request, another key.
        f.loseAnswers(true);
        // The import before this one had a definite answer, so this call starts with a new key
        // although the file is unchanged. That key is then kept, because this answer is lost.
        QCOMPARE(failureCodeOf(f.repo().importCsv(csv)), QStringLiteral("network"));
        const QByteArray lostKey = f.sent("POST", QStringLiteral("/seller/products/import")).last().header("idempotency-key");
        QVERIFY(lostKey != key);
        QFile touched(csv);
        // ReadWrite does not truncate, so the content and size stay as they were and the time is
        // the sole difference. The file has to be open for setFileTime() to work.
        QVERIFY(touched.open(QIODevice::ReadWrite));
        // A whole minute later, so the change is visible even on a file system that stores times
        // coarsely.
        QVERIFY(touched.setFileTime(QFileInfo(csv).lastModified().addSecs(60), QFileDevice::FileModificationTime));
        touched.close();
        f.loseAnswers(false);
        awaitTask(f.repo().importCsv(csv));
        QVERIFY(f.sent("POST", QStringLiteral("/seller/products/import")).last().header("idempotency-key") != lostKey);
        // Three imports from four calls: the first lost call and its retry count as one, the
        // second lost call as another, and the call after the new file time as the third.
        QCOMPARE(f.shop()["imports"].size(), importsBefore + 3);
    }

    void aFileThatCannotBeReadSendsNothing()
    {
        RepoFixture f;
        // The folder "gone" is not created, so the path cannot be opened.
        const QString missing = f.dir.filePath(QStringLiteral("gone/products.csv"));
        // Any failure code will do here. What matters is the empty request log at the end: the
        // file has to be opened before anything goes to the server.
        QVERIFY(!failureCodeOf(f.repo().importCsv(missing)).isEmpty());
        QVERIFY(!failureCodeOf(f.repo().uploadMedia(missing)).isEmpty());
        QVERIFY(!failureCodeOf(f.repo().requestBrandAuthorization(5, missing, QString())).isEmpty());
        QCOMPARE(int(f.server.requests().size()), 0);
    }

    void aBareFileNameIsSentWhole()
    {
        RepoFixture f;
        f.file(QStringLiteral("فهرست قیمت.csv"), "name\n");
        const QString before = QDir::currentPath();
        // The name has no folder in front, so it is found only if the temporary folder is the
        // current one. It also checks that taking the last piece of a path leaves a name without a
        // slash uncut.
        QVERIFY(QDir::setCurrent(f.dir.path()));
        // The current folder belongs to the whole process, so it is put back even when a check
        // returns early. The guard is declared after the fixture and thus runs before the
        // temporary folder is removed.
        const auto restore = qScopeGuard([&before] { QDir::setCurrent(before); });
        awaitTask(f.repo().importCsv(QStringLiteral("فهرست قیمت.csv")));
        QCOMPARE(partsOf(f.server.requests().constLast()), QStringList{QStringLiteral("file@فهرست قیمت.csv")});
    }

    void theExportComesBackByteForByte()
    {
        RepoFixture f;
        // The export names its own limit: far above what the client takes from other calls.
        apiClientProvider(f.customer->scope())->setAnswerLimit(256);
        // Computed straight from the server's state, without the network, as an independent value
        // to compare the download with.
        const QByteArray expected = SandboxCatalogue::exportCsv(f.server, kSampleSeller);
        // Without this the test could pass for the wrong reason: an export of 256 bytes or less
        // would fit the client's general limit anyway.
        QVERIFY(expected.size() > 256);
        const QByteArray got = awaitTask(f.repo().exportCsv());
        QCOMPARE(got, expected);
        // The three bytes are the UTF-8 byte order mark. Decoding the download to text and back
        // could lose them, so the answer must be handed on as raw bytes.
        QVERIFY(got.startsWith("\xEF\xBB\xBF"));
        QVERIFY(got.contains(QStringLiteral("قاب سیلیکونی گوشی نیک‌نام مدل S15").toUtf8()));
        // A failed download is the server's error, read as JSON.
        f.server.script("GET", "/seller/products/import/template",
                        SandboxResponse::error(503, QStringLiteral("busy"), QStringLiteral("بعداً تلاش کنید.")));
        // The code "busy" stands in the JSON error, so finding it here shows that the body of a
        // failed download is parsed and not returned as a file.
        QCOMPARE(failureCodeOf(f.repo().importTemplate()), QStringLiteral("busy"));
    }

    void anImportIsQueuedByItsMetaElseByA202_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QString>("notice");
        // The four rows separate the two sources. Without "queued" in the meta the status decides:
        // 202 means queued, 200 does not. When the meta has it, it wins, even against the status,
        // as in the two rows below.
        QTest::newRow("202 without queued") << 202 << "{}" << true << "";
        QTest::newRow("200 without queued") << 200 << "{}" << false << "";
        QTest::newRow("202 queued false") << 202 << R"({"queued": false})" << false << "";
        QTest::newRow("200 queued true, a notice") << 200 << R"({"queued": true, "notice": "در صف است."})" << true << "در صف است.";
    }
    void anImportIsQueuedByItsMetaElseByA202()
    {
        QFETCH(int, status);
        QFETCH(QString, meta);
        QFETCH(bool, queued);
        QFETCH(QString, notice);
        RepoFixture f;
        // The data holds just an id and a status, so the import has to be readable with its other
        // fields absent.
        f.server.script("POST", "/seller/products/import",
                        SandboxResponse::envelope({{"id", 77}, {"status", "queued"}}, *Json::parse(meta.toUtf8()), status));
        const SpImportStart start = awaitTask(f.repo().importCsv(f.file(QStringLiteral("p.csv"), "name\n")));
        QCOMPARE(start.queued, queued);
        QCOMPARE(start.import.id, qint64(77));
        // An absent notice and an empty expected text compare as equal, so rows without a notice
        // can leave the column empty.
        QCOMPARE(start.notice.value_or(QString()), notice);
    }

    // Whatever is read from the answer's data object fails as unreadable without one.
    void anAnswerWithoutAnObjectIsUnreadable_data()
    {
        QTest::addColumn<QString>("call");
        // These names must be keys of repoCalls(). Calls that return a list or nothing at all,
        // such as "media" or "delete", are not among them, since they do not read one object.
        for (const char *call : {"product", "create", "update", "duplicate", "form options", "bulk delete",
                                 "bulk stock, variants only", "bulk price, percent", "offer, no warehouse", "save offer",
                                 "upload media", "upload product file", "import CSV", "import report",
                                 "request a brand authorisation"})
            QTest::newRow(call) << QString::fromUtf8(call);
    }
    void anAnswerWithoutAnObjectIsUnreadable()
    {
        QFETCH(QString, call);
        RepoFixture f;
        // None of the listed calls uses DELETE, so these three methods cover them. The data is a
        // valid JSON list, so the failure comes from its kind and not from broken JSON.
        for (const char *method : {"GET", "POST", "PUT"})
            f.server.script(method, "*", SandboxResponse::envelope(SandboxJson::array({1, 2})));
        try {
            // The exception is let through so that its message can be checked as well as its code.
            awaitTaskOrThrow(repoCalls().value(call)(f));
            QFAIL("a list was taken for an object");
        } catch (const ApiException &e) {
            QCOMPARE(e.code, QStringLiteral("parse"));
            QCOMPARE(e.message, QStringLiteral("پاسخ سرور قابل خواندن نیست."));
        }
    }

    void generatedVariantsAreReadFromTheObjectOrTheList()
    {
        RepoFixture f;
        // The 7 between the two rows is not an object. It must be skipped without failing the
        // answer, and the row after it must still be read, so three entries give two rows.
        const SandboxJson rows = SandboxJson::array({{{"attribute_value_ids", {101}}, {"label", "مشکی"}}, 7,
                                                     {{"attribute_value_ids", {104}}, {"label", "آبی"}}});
        f.server.script("POST", "/seller/products/variants/generate", SandboxResponse::envelope({{"variants", rows}}));
        const SpVariantChoices blackAndBlue = {{1, {101, 104}}};
        QCOMPARE(awaitTask(f.repo().generateVariants(blackAndBlue, std::nullopt)).size(), 2);
        // The same rows as bare data, without the "variants" key around them, must be read with
        // the same result.
        f.server.script("POST", "/seller/products/variants/generate", SandboxResponse::envelope(rows));
        const QList<SpVariantRow> fromList = awaitTask(f.repo().generateVariants(blackAndBlue, std::nullopt));
        QCOMPARE(fromList.size(), 2);
        QCOMPARE(fromList.last().label, std::optional<QString>(QStringLiteral("آبی")));
        // An object without "variants" means no rows. It is not an unreadable answer, so the call
        // succeeds with an empty list.
        f.server.script("POST", "/seller/products/variants/generate", SandboxResponse::envelope({{"total", 2}}));
        const SpVariantChoices blackOnly = {{1, {101}}};
        QVERIFY(awaitTask(f.repo().generateVariants(blackOnly, std::nullopt)).isEmpty());

        // The sample server makes every combination and keeps a saved product's rows.
        const SpVariantChoices threeColours = {{1, {101, 104, 106}}};
        // The scripted answers above are for the path without a product id, so this call reaches
        // the sample shop's own route. One attribute with three values gives three combinations.
        const QList<SpVariantRow> made = awaitTask(f.repo().generateVariants(threeColours, 7002));
        QCOMPARE(made.size(), 3);
        // Value 101 already has a variant in product 7002, which comes back with its saved price
        // of 245000 toman. Value 106 has none, so its row is marked as not existing and has just
        // the label to show.
        QVERIFY(made.at(0).exists);
        QCOMPARE(made.at(0).priceToman, std::optional<qint64>(245000));
        QVERIFY(!made.at(2).exists);
        QCOMPARE(made.at(2).label, std::optional<QString>(QStringLiteral("سبز")));
    }

    // The sample options hold one of every kind of choice the editor offers.
    void theSampleOptionsOfferEveryKindOfChoice()
    {
        RepoFixture f;
        const SpFormOptions options = awaitTask(f.repo().formOptions());
        const QList<SpCategory> flat = options.flatCategories();
        QVERIFY(std::any_of(flat.begin(), flat.end(), [](const SpCategory &c) { return !c.selectable; }));
        QVERIFY(std::any_of(flat.begin(), flat.end(), [](const SpCategory &c) { return c.selectable; }));
        // The path runs from the root down to category 3, joined with " › ".
        QCOMPARE(options.categoryPath(3), QStringLiteral("کالای دیجیتال › موبایل › گوشی موبایل"));
        // The root, the middle category and the leaf each require one attribute.
        QCOMPARE(options.requiredAttributeIds(3), (QList<qint64>{9, 10, 2}));
        QVERIFY(std::any_of(options.brands.begin(), options.brands.end(), [](const SpBrand &b) { return b.requiresAuthorization; }));
        QVERIFY(!options.requestableBrands.isEmpty());
        const QList<SpAttribute> variants = options.variantAttributes();
        QVERIFY(std::any_of(variants.begin(), variants.end(), [](const SpAttribute &a) {
            return std::any_of(a.values.begin(), a.values.end(), [](const SpAttrValue &v) { return v.colorCode.has_value(); });
        }));
        QVERIFY(std::any_of(options.attributes.begin(), options.attributes.end(),
                            [](const SpAttribute &a) { return a.isFilterable && !a.isVariant; }));
        QVERIFY(!options.tags.isEmpty());
        QCOMPARE(options.warehouses.size(), 2);
        QCOMPARE(options.defaultWarehouse()->id, qint64(1));
        QVERIFY(options.digitalAllowed && options.offersEnabled);
        QCOMPARE(options.galleryMax, qint64(12));

        // A request for a brand leaves it out of the requestable ones.
        const qint64 brand = options.requestableBrands.first().id;
        awaitTask(f.repo().requestBrandAuthorization(brand, f.file(QStringLiteral("doc.pdf"), "%PDF"), QString()));
        const PagedList<SpBrandAuthorization> held = awaitTask(f.repo().brandAuthorizations(1, QStringLiteral("pending")));
        QVERIFY(std::any_of(held.items.begin(), held.items.end(),
                            [brand](const SpBrandAuthorization &a) { return a.brand.id == brand && a.canWithdraw; }));
        // The list of authorisations carries the remaining requestable brands in its meta, so the
        // effect of the request can be read from the same answer.
        const QList<SpIdName> left = SpIdName::list(held.meta["requestable_brands"]);
        QVERIFY(std::none_of(left.begin(), left.end(), [brand](const SpIdName &b) { return b.id == brand; }));
    }

    // The sample server refuses, field by field, what it cannot store: a variant code
    // given twice (the later row, whatever the letter case), a variant made with a value
    // of an attribute that builds none (once per attribute), a titled-less group that
    // has lines, a line with only one of its title and value, a blank or over-long box
    // line; and, when the product is to be published, the required attributes of its
    // category path without a value, named root first. A draft may lack them.
    void theSampleServerRefusesWhatItCannotStore_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("fields"); // the expected per-field errors, as JSON; {} for a save
        // The third row's code, " nik-s15-gr ", equals the first row's once trimmed and compared
        // without letter case, so the error names index 2. The two null codes at the end do not
        // count as equal to each other.
        QTest::newRow("one SKU on two rows") << QStringLiteral(R"({"type": "variable", "variants": [
                {"id": null, "attribute_value_ids": [101], "sku": "NIK-S15-GR", "price_toman": 245000},
                {"id": null, "attribute_value_ids": [104], "sku": "NIK-S15-BL", "price_toman": 245000},
                {"id": null, "attribute_value_ids": [105], "sku": " nik-s15-gr ", "price_toman": 245000},
                {"id": null, "attribute_value_ids": [106], "sku": null, "price_toman": 245000},
                {"id": null, "attribute_value_ids": [107], "sku": null, "price_toman": 245000}]})")
                                             << QStringLiteral(R"({"variants.2.sku": ["این SKU برای تنوع دیگری هم وارد شده است."]})");
        // Values 601 and 602 belong to the same attribute, so attribute 6 is named once. Value 901
        // adds attribute 9, and 201 brings no error, as its attribute may build variants.
        QTest::newRow("values of attributes that build no variants") << QStringLiteral(R"({"type": "variable", "variants": [
                {"id": null, "attribute_value_ids": [101, 601], "price_toman": 245000},
                {"id": null, "attribute_value_ids": [104, 602], "price_toman": 245000},
                {"id": null, "attribute_value_ids": [105, 901], "price_toman": 245000},
                {"id": null, "attribute_value_ids": [106, 201], "price_toman": 245000}]})")
                                                                     << QStringLiteral(R"({
                "attribute_value_ids.6": ["این ویژگی برای ساخت تنوع نیست."],
                "attribute_value_ids.9": ["این ویژگی برای ساخت تنوع نیست."]})");
        // Group 0 has a line but a blank title. In group 1 the first line lacks its value, the
        // second its title, and the third is complete. The last two groups have no lines and are
        // accepted, even the one without a title.
        QTest::newRow("detail groups and lines") << QStringLiteral(R"({"specs": [
                {"group": " ", "items": [{"label": "جنس", "value": "سیلیکون"}]},
                {"group": "ابعاد", "items": [{"label": "طول", "value": ""}, {"label": " ", "value": "۷ سانتی‌متر"},
                                              {"label": "عرض", "value": "۷۵ میلی‌متر"}]},
                {"group": "", "items": []}, {"group": "بسته‌بندی", "items": []}]})")
                                               << QStringLiteral(R"({
                "specs.0.group": ["عنوان گروه مشخصات را وارد کنید."],
                "specs.1.items.0.value": ["مقدار این ردیف را وارد کنید."],
                "specs.1.items.1.label": ["عنوان این ردیف را وارد کنید."]})");
        const QString hundred(100, QChar(0x0628));
        // Index 1 is blank. Index 2 has exactly 100 characters and is accepted, while index 3 has
        // one more and is refused, which fixes the limit at its edge. One arg() call fills both
        // places marked %1.
        QTest::newRow("box lines") << QStringLiteral(R"({"box_contents": ["قاب", "  ", "%1", "%1ب"]})").arg(hundred)
                                   << QStringLiteral(R"({"box_contents.1": ["این قلم خالی است؛ آن را بنویسید یا حذف کنید."],
                "box_contents.3": ["هر قلم محتویات جعبه حداکثر ۱۰۰ نویسه باشد."]})");
        // Attribute 9 is not given and attribute 10 has only blanks, so the message names these
        // two, in path order. Attribute 2 has a listed value and is not named.
        QTest::newRow("published without a required value, a blank text counting as none")
            << QStringLiteral(R"({"status": "published", "attribute_values": [
                {"attribute_id": 2, "attribute_value_id": 202, "value_text": null},
                {"attribute_id": 10, "attribute_value_id": null, "value_text": "  "}]})")
            << QStringLiteral(R"({"attribute_values": ["برای انتشار، ویژگی‌های اجباری این دسته را کامل کنید: جنس بدنه، وزن خالص."]})");
        // Attribute 10 has no listed value but the text "28", and that is enough. With nothing
        // lacking, the save must succeed.
        QTest::newRow("a text is a value") << QStringLiteral(R"({"status": "published", "attribute_values": [
                {"attribute_id": 9, "attribute_value_id": 901, "value_text": null},
                {"attribute_id": 2, "attribute_value_id": 202, "value_text": null},
                {"attribute_id": 10, "attribute_value_id": null, "value_text": "28"}]})")
                                           << QStringLiteral("{}");
        QTest::newRow("a draft may lack them") << QStringLiteral(R"({"status": "draft", "attribute_values": []})")
                                               << QStringLiteral("{}");
        // The name makes this a create. "pending" is held to the same rule as "published", and
        // since no attribute is given, all three of category 3 are named.
        QTest::newRow("a new phone for review: root, middle, leaf")
            << QStringLiteral(R"({"name": "گوشی نمونه", "type": "simple", "category_id": 3, "price_toman": 9900000,
                "status": "pending"})")
            << QStringLiteral(R"({"attribute_values": ["برای انتشار، ویژگی‌های اجباری این دسته را کامل کنید: جنس بدنه، وزن خالص، حافظه داخلی."]})");
    }
    void theSampleServerRefusesWhatItCannotStore()
    {
        QFETCH(QString, body);
        QFETCH(QString, fields);
        RepoFixture f;
        JsonValue request = *Json::parse(body.toUtf8());
        // Just the rows for a new product have a name, so this key chooses between create and
        // update. It is read before the request is moved away below.
        const bool create = request.contains("name");
        QMap<QString, QStringList> expected;
        const JsonValue wanted = *Json::parse(fields.toUtf8());
        // Turns the expected JSON into the map type of ApiException::fields, so the two can be
        // compared whole. "{}" becomes an empty map, which stands for a save that succeeds.
        for (auto it = wanted.begin(); it != wanted.end(); ++it)
            for (const auto &m : it.value())
                expected[QString::fromStdString(it.key())].append(QString::fromStdString(m.get<std::string>()));
        // A copy of the stored product, not a reference, or the comparison after a refusal would
        // compare the product with itself.
        const SandboxJson before = *SandboxCatalogue::product(f.shop(), 7002);
        try {
            awaitTaskOrThrow(create ? dropResult(f.repo().create(std::move(request)))
                                    : dropResult(f.repo().update(7002, std::move(request))));
            // Reached when the server accepted the request, which is right only for rows that
            // expect no errors.
            QVERIFY2(expected.isEmpty(), "saved");
        } catch (const ApiException &e) {
            // The whole map is compared, so an extra error on another field fails the row as much
            // as an absent one. A refusal must also leave the stored product as it was, with no
            // part of the change applied.
            QCOMPARE(e.fields, expected);
            QCOMPARE(*SandboxCatalogue::product(f.shop(), 7002), before);
        }
    }

    // The sample shop as the list shows it: counts by status that add up to "all", the
    // plan's use, rows in rials at ten times the editor's toman, total stock as the
    // sum of the variants', filters and pages.
    void theSampleShopListAgreesWithItsProducts()
    {
        RepoFixture f;
        const SpListPage all = awaitTask(f.repo().list(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1));
        QHash<QString, qint64> counts;
        for (const auto &c : all.counts)
            counts.insert(c.first, c.second);
        // Compares the count with the rows of page 1, so the sample shop must fit on a single page
        // of 20.
        QCOMPARE(counts.value("all"), qint64(all.items.items.size()));
        QCOMPARE(counts.value("published") + counts.value("pending") + counts.value("draft") + counts.value("rejected")
                     + counts.value("archived"),
                 counts.value("all"));
        // The sum above would also hold with empty statuses, so each one is checked for at least
        // one product.
        for (const char *status : {"published", "pending", "draft", "rejected", "archived"})
            QVERIFY2(counts.value(status) > 0, status);
        QVERIFY(all.plan);
        QCOMPARE(all.plan->used, counts.value("all"));
        QVERIFY(all.plan->limit && !all.plan->reached);

        // Collected over the whole list and checked together after the loop: the sample shop must
        // show each of these kinds at least once, though not in the same product.
        bool offer = false, digital = false, variable = false, withUrl = false, rejected = false;
        for (const SpListItem &item : all.items.items) {
            offer = offer || (item.isOffer() && item.masterId);
            digital = digital || item.isDigital;
            withUrl = withUrl || item.url;
            rejected = rejected || (item.row.status == u"rejected" && item.row.rejectionReason);
            // An offer is a seller's listing of a catalogue product, so it is not opened as a
            // product form and its price and stock are not compared here.
            if (item.isOffer())
                continue;
            const SpProductForm form = awaitTask(f.repo().product(item.id()));
            qint64 stock = 0;
            if (form.isVariable()) {
                variable = true;
                // Checked before the loop, which reads both lists with the same index and relies
                // on the same order.
                QCOMPARE(item.row.variants.size(), form.variants.size());
                for (int i = 0; i < form.variants.size(); ++i) {
                    // The list gives rials and the editor toman, so a variant at 245000 toman must
                    // be listed at 2450000.
                    QCOMPARE(item.row.variants.at(i).price.amount, *form.variants.at(i).priceToman * 10);
                    stock += form.variants.at(i).stock.value_or(0);
                }
            } else {
                QCOMPARE(item.row.price.amount, *form.priceToman * 10);
                // A digital product counts as 0 whatever stock its form holds, and a form without
                // a stock value counts as 0 too.
                stock = form.isDigital ? 0 : form.stock.value_or(0);
            }
            QCOMPARE(item.row.totalStock, stock);
        }
        QVERIFY(offer && digital && variable && withUrl && rejected);

        // Both filters must hold at once, and exactly one product of the sample shop is a pending
        // offer.
        const SpListPage offers = awaitTask(f.repo().list(QStringLiteral("pending"), QStringLiteral("offer"), std::nullopt,
                                                          std::nullopt, std::nullopt, 1));
        QCOMPARE(offers.items.items.size(), 1);
        QVERIFY(offers.items.items.first().isOffer());
        const SpListPage found = awaitTask(f.repo().list(std::nullopt, std::nullopt, std::nullopt, false, QStringLiteral("S15"), 1));
        QCOMPARE(found.items.items.size(), 0); // the cover has stock
        // The lower-case search finds the same product that "S15" names, so letter case does not
        // matter. It appears with the stock filter on and not with it off, which shows that both
        // filters work together.
        const SpListPage cover = awaitTask(f.repo().list(std::nullopt, std::nullopt, std::nullopt, true, QStringLiteral("s15"), 1));
        QCOMPARE(cover.items.items.size(), 1);
        f.server.clearRequests();
        const PagedList<SpCatalogItem> second = awaitTask(f.repo().catalog(std::nullopt, std::nullopt, 2, std::nullopt));
        QCOMPARE(second.pagination.currentPage, 2);
        // A full second page with more to follow means the sample catalogue holds at least 41
        // entries; fewer would break this check.
        QVERIFY(second.hasMore());
        QCOMPARE(second.items.size(), 20);
    }
};

// Because the class has Q_OBJECT inside a .cpp, the moc output has to be included below, after the
// class is complete.
KELVARO_TEST(TestSellerProductsRepository)
#include "test_seller_products_repository.moc"
