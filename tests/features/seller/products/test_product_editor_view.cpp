// The product editor's state against the substitute server: loading, the save of a
// new product whose answer is lost and which is sent again, the change-only update,
// local and server field errors routed to their steps, and the local drafts (written
// 800 ms after the last change on virtual time, at once when the editor goes, kept
// apart per user and shop, removed by a save and by sign-out).
#include "kelvaro_test.h"

#include "core/storage/preferences.h"
#include "customer_test_scope.h"
#include "screen_driver.h"
#include "features/seller/products/editor/product_drafts.h"
#include "features/seller/products/editor/product_editor_texts.h"
#include "features/seller/products/editor/product_editor_view.h"
#include "features/seller/products/state/sp_products_state.h"
#include "sandbox_server.h"
#include "seller/sandbox_catalogue.h"
#include "wait_until.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <chrono>
#include <memory>

namespace {
const char kEditorSeller[] = "09120000002";
const char kEditorColleague[] = "09120000011"; // another user of the same shop
const char kEditorOtherShop[] = "09120000004";

using namespace std::chrono_literals;

struct EditorFixture : SignedInSample {
    EditorFixture() : SignedInSample(QString::fromLatin1(kEditorSeller)) {}

    Scope &scope() { return customer->scope(); }
    Preferences &prefs() { return customer->prefs(); }
    SandboxJson &products() { return SandboxCatalogue::of(server, kEditorSeller)["products"]; }

    // An editor of the product (0: a new one), loaded.
    std::unique_ptr<ProductEditorView> open(int id)
    {
        auto view = std::make_unique<ProductEditorView>();
        view->setProductId(id);
        view->attachToScope(&scope());
        if (!waitUntil([&] { return view->status() != u"loading"; }))
            qWarning("the editor did not load");
        return view;
    }
    QList<SandboxRequest> sent(const QByteArray &method, const QString &path) const
    {
        QList<SandboxRequest> out;
        for (const SandboxRequest &r : server.requestsTo(path))
            if (r.method == method)
                out.append(r);
        return out;
    }
    // The draft keys in the store.
    QStringList draftKeys() const
    {
        QStringList out;
        for (const QString &k : customer->prefs().keys())
            if (k.startsWith(QLatin1String(ProductDraftStore::keyPrefix)))
                out.append(k);
        return out;
    }
};

// A selectable category of the options that requires no attribute, so that a new
// product may go to review without attribute values.
qint64 editorLeafCategory(const ProductEditorView &view)
{
    for (const SpCategory &c : view.options()->flatCategories())
        if (c.selectable && c.children.isEmpty() && view.options()->requiredAttributeIds(c.id).isEmpty())
            return c.id;
    return 0;
}

// Fills what a new product needs to pass every check.
void editorFillNew(ProductEditorView &view, const QString &name)
{
    const qint64 category = editorLeafCategory(view);
    view.edit([&](SpProductForm &f) {
        f.name = name;
        f.categoryId = category;
        f.priceToman = 250000;
    });
}

QStringList editorBodyKeys(const SandboxRequest &request)
{
    QStringList out;
    const SandboxJson body = request.json();
    for (auto it = body.begin(); it != body.end(); ++it)
        out.append(QString::fromStdString(it.key()));
    return out;
}

QVariantMap editorStepEntry(const ProductEditorView &view, const QString &name)
{
    for (const QVariant &v : view.steps())
        if (v.toMap().value(QStringLiteral("name")).toString() == name)
            return v.toMap();
    return {};
}
} // namespace

class TestProductEditorView : public QObject {
    Q_OBJECT
private slots:
    void loadsNewAndSavedProducts()
    {
        EditorFixture f;
        auto fresh = f.open(0);
        QCOMPARE(fresh->status(), QStringLiteral("ready"));
        QCOMPARE(fresh->title(), EditorTexts::newProduct());
        QCOMPARE(fresh->subtitle(), QString());
        QCOMPARE(fresh->currentStep(), QStringLiteral("main"));
        QCOMPARE(fresh->previousStep(), QVariantMap());
        QCOMPARE(fresh->nextStep().value(QStringLiteral("label")).toString(), EditorTexts::stepPricing());
        QCOMPARE(fresh->steps().first().toMap().value(QStringLiteral("number")).toString(), QStringLiteral("۱"));
        QCOMPARE(fresh->secondaryLabel(), EditorTexts::saveDraft());
        QCOMPARE(fresh->mainStep().value(QStringLiteral("descriptionAsText")).toBool(), true);
        QVERIFY(fresh->pricingStep().value(QStringLiteral("price")).isNull());
        // GET of the options and nothing else for a new product.
        QCOMPARE(f.sent("GET", QStringLiteral("/seller/products/form-options")).size(), 1);

        auto headset = f.open(7001);
        QCOMPARE(headset->title(), EditorTexts::editProduct());
        QCOMPARE(headset->primaryLabel(), EditorTexts::saveChanges());
        QCOMPARE(headset->siteUrl(), QStringLiteral("https://zendavo.ir/product/nikname-nx20-7001"));
        QVERIFY(headset->canEdit());
        QCOMPARE(headset->pricingStep().value(QStringLiteral("price")).toDouble(), 1890000.0);
        QCOMPARE(headset->pricingStep().value(QStringLiteral("stockHelp")).toString(),
                 QStringLiteral("انبار مرکزی تهران"));

        // Under review: shown, but not to be saved.
        auto locked = f.open(7003);
        QCOMPARE(locked->status(), QStringLiteral("ready"));
        QVERIFY(!locked->canEdit());

        auto offer = f.open(7101);
        QCOMPARE(offer->status(), QStringLiteral("offer"));
        QCOMPARE(offer->offerMasterId(), 1);

        auto missing = f.open(999999);
        QCOMPARE(missing->status(), QStringLiteral("error"));
        QVERIFY(!missing->error().value(QStringLiteral("displayMessage")).toString().isEmpty());
        QVERIFY(!missing->draftOffered());
    }

    // A create whose answer is lost is sent again with the same key: the server
    // recognises it and the shop gets one product.
    void lostCreateAnswerMakesOneProduct()
    {
        EditorFixture f;
        auto view = f.open(0);
        editorFillNew(*view, QStringLiteral("کیف لپ‌تاپ چرمی"));
        f.customer->advance(800ms); // the draft is written
        const int before = int(f.products().size());
        const qint64 revision = spProductsRevisionProvider(f.scope())->state();
        QSignalSpy closed(view.get(), &ProductEditorView::closeRequested);

        // Every answer lost, the client's own attempts included.
        f.server.state()["seller"]["drop_catalogue_answers"] = 1000;
        awaitTask(view->save(QStringLiteral("draft")));
        f.server.state()["seller"]["drop_catalogue_answers"] = 0;
        QCOMPARE(closed.size(), 0);
        QVERIFY(!view->saving());
        QVERIFY(!view->form()->id);
        QCOMPARE(view->status(), QStringLiteral("ready"));
        QCOMPARE(f.draftKeys().size(), 1); // a failed save keeps the draft

        awaitTask(view->save(QStringLiteral("draft")));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(int(f.products().size()), before + 1);
        const QList<SandboxRequest> creates = f.sent("POST", QStringLiteral("/seller/products"));
        QVERIFY(creates.size() >= 2);
        const QString key = creates.first().header("Idempotency-Key");
        QVERIFY(!key.isEmpty());
        for (const SandboxRequest &r : creates)
            QCOMPARE(r.header("Idempotency-Key"), key);
        QCOMPARE(f.draftKeys(), QStringList()); // the "new" draft went with the save
        QVERIFY(spProductsRevisionProvider(f.scope())->state() > revision);
        QVERIFY(!view->saving());
    }

    // The shipping and search-engine setters write the form: a cleared minimum stays
    // none yet goes out as 1; only an offered status is taken, and one set from
    // elsewhere marks no row; the review switch and the texts reach the request.
    void shippingAndSeoReachTheRequest()
    {
        EditorFixture f;
        auto view = f.open(0);
        editorFillNew(*view, QStringLiteral("گلدان سفالی"));
        view->setNumber(QStringLiteral("min_qty"), QVariant());
        view->setNumber(QStringLiteral("weight"), 1250);
        view->setNumber(QStringLiteral("preparation_days"), QVariant::fromValue(nullptr));
        view->setText(QStringLiteral("country_of_origin"), QStringLiteral("ایران"));
        view->setText(QStringLiteral("slug"), QStringLiteral("vase-20"));
        view->setText(QStringLiteral("meta_description"), QStringLiteral("گلدان دست‌ساز"));
        view->setAllowReviews(false);
        QVERIFY(!view->form()->minQty);
        QCOMPARE(view->shippingStep().value("minQty"), QVariant::fromValue(nullptr));
        QCOMPARE(view->shippingStep().value("weight").toLongLong(), qint64(1250));
        QCOMPARE(view->seoStep().value("descriptionCount").toString(), QStringLiteral("۱۲ از ۳۲۰ نویسه"));

        view->setStatus(QStringLiteral("published")); // not offered to this shop
        QCOMPARE(view->form()->status, QStringLiteral("draft"));
        view->edit([](SpProductForm &form) { form.status = QStringLiteral("archived"); });
        for (const QVariant &row : view->seoStep().value("statuses").toList())
            QVERIFY(!row.toMap().value("checked").toBool());
        view->setStatus(QStringLiteral("pending"));
        QCOMPARE(view->form()->status, QStringLiteral("pending"));
        QCOMPARE(view->seoStep().value("statuses").toList().at(1).toMap().value("checked").toBool(), true);

        awaitTask(view->save(view->form()->status));
        const QList<SandboxRequest> creates = f.sent("POST", QStringLiteral("/seller/products"));
        QCOMPARE(creates.size(), 1);
        const SandboxJson body = creates.first().json();
        QCOMPARE(body["min_qty"].get<int>(), 1);
        QCOMPARE(body["weight"].get<int>(), 1250);
        QVERIFY(body["preparation_days"].is_null());
        QCOMPARE(QString::fromStdString(body["country_of_origin"].get<std::string>()), QStringLiteral("ایران"));
        QCOMPARE(QString::fromStdString(body["slug"].get<std::string>()), QStringLiteral("vase-20"));
        QCOMPARE(QString::fromStdString(body["status"].get<std::string>()), QStringLiteral("pending"));
        QCOMPARE(body["allow_reviews"].get<bool>(), false);
    }

    void updateSendsTheChangedKeys_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("price") << "price" << QStringList{"price_toman", "status"};
        QTest::newRow("stock brings its base") << "stock" << QStringList{"stock", "stock_base", "status"};
        QTest::newRow("name and summary") << "texts" << QStringList{"name", "summary", "status"};
        QTest::newRow("nothing: the status") << "" << QStringList{"status"};
        QTest::newRow("typed back as it was") << "back" << QStringList{"status"};
    }
    void updateSendsTheChangedKeys()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, keys);
        EditorFixture f;
        auto view = f.open(7001);
        if (change == u"price") {
            view->setNumber(QStringLiteral("price_toman"), 1790000);
        } else if (change == u"stock") {
            view->setNumber(QStringLiteral("stock"), 20);
        } else if (change == u"texts") {
            view->setText(QStringLiteral("name"), QStringLiteral("هدفون بی‌سیم NX20 نسل دوم"));
            view->setText(QStringLiteral("summary"), QStringLiteral("خلاصهٔ تازه"));
        } else if (change == u"back") {
            view->setText(QStringLiteral("sku"), QStringLiteral("NIK-OTHER"));
            view->setText(QStringLiteral("sku"), QStringLiteral("NIK-NX20"));
        }
        QSignalSpy closed(view.get(), &ProductEditorView::closeRequested);
        view->savePrimary();
        QVERIFY(waitUntil([&] { return closed.size() == 1; }));
        const QList<SandboxRequest> puts = f.sent("PUT", QStringLiteral("/seller/products/7001"));
        QCOMPARE(puts.size(), 1);
        QCOMPARE(editorBodyKeys(puts.first()), keys);
        QCOMPARE(puts.first().json()["status"], SandboxJson("published"));
        if (change == u"stock")
            QCOMPARE(puts.first().json()["stock_base"], SandboxJson(14));
    }

    // Local errors stop the save; the server's are routed to their steps, the first
    // failing one (in step order) opened and every step with errors marked.
    void errorsOpenTheFirstFailingStep()
    {
        EditorFixture f;
        auto view = f.open(7004);
        QSignalSpy top(view.get(), &ProductEditorView::scrollToTop);

        view->setText(QStringLiteral("name"), QStringLiteral(" "));
        view->goTo(QStringLiteral("seo"));
        awaitTask(view->save(QStringLiteral("draft")));
        QCOMPARE(f.sent("PUT", QStringLiteral("/seller/products/7004")).size(), 0);
        QCOMPARE(view->currentStep(), QStringLiteral("main"));
        QCOMPARE(view->mainStep().value(QStringLiteral("errors")).toMap().value(QStringLiteral("name")).toString(),
                 EditorTexts::nameMissing());

        view->setText(QStringLiteral("name"), QStringLiteral("کابل شارژ USB-C"));
        view->edit([](SpProductForm &form) {
            form.brandId = 5;                         // a brand the shop has no authorisation for
            form.slug = QStringLiteral("nikname-nx20"); // the slug of another product
        });
        view->goTo(QStringLiteral("pricing"));
        const int topsBefore = int(top.size());
        QSignalSpy closed(view.get(), &ProductEditorView::closeRequested);
        awaitTask(view->save(QStringLiteral("draft")));
        QCOMPARE(f.sent("PUT", QStringLiteral("/seller/products/7004")).size(), 1);
        QCOMPARE(closed.size(), 0);
        QVERIFY(!view->saving());
        QCOMPARE(view->currentStep(), QStringLiteral("main"));
        QVERIFY(int(top.size()) > topsBefore);
        QVERIFY(editorStepEntry(*view, QStringLiteral("main")).value(QStringLiteral("hasErrors")).toBool());
        QVERIFY(editorStepEntry(*view, QStringLiteral("seo")).value(QStringLiteral("hasErrors")).toBool());
        QVERIFY(!editorStepEntry(*view, QStringLiteral("pricing")).value(QStringLiteral("hasErrors")).toBool());
        QVERIFY(!view->mainStep().value(QStringLiteral("errors")).toMap().value(QStringLiteral("brand")).toString().isEmpty());
        QVERIFY(view->errors().of(QStringLiteral("slug")));
        QVERIFY(view->summary().isEmpty()); // both are shown under their fields

        // Clearing a key leaves the others.
        view->clearErrors(QStringLiteral("brand_id"));
        QVERIFY(!view->errors().of(QStringLiteral("brand_id")));
        QVERIFY(view->errors().of(QStringLiteral("slug")));
    }

    // A saved variable product sends every saved row with the stock it was loaded with,
    // so that the server keeps what sold meanwhile on each row, edited or not; a row
    // never saved has no base; a save that leaves the rows alone sends no rows.
    void savedVariantRowsCarryTheirStockBase()
    {
        EditorFixture f;
        auto view = f.open(7002);
        QCOMPARE(view->form()->variants.size(), 3);
        for (const SpVariantRow &row : view->form()->variants)
            QCOMPARE(row.stockBase, row.stock);
        // Sales made after the editor loaded: black 12 -> 10, blue 7 -> 5.
        SandboxJson &held = (*SandboxCatalogue::product(SandboxCatalogue::of(f.server, kEditorSeller), 7002))["variants"];
        held[0]["stock"] = 10;
        held[1]["stock"] = 5;

        view->edit([](SpProductForm &form) {
            form.variants[0].stock = 15; // the seller adds three
            SpVariantRow green;
            green.attributeValueIds = {106};
            green.label = QStringLiteral("سبز");
            green.priceToman = 255000;
            green.stock = 4;
            green.exists = false;
            form.variants.append(green);
        });
        QSignalSpy closed(view.get(), &ProductEditorView::closeRequested);
        view->savePrimary();
        QVERIFY(waitUntil([&] { return closed.size() == 1; }));
        const QList<SandboxRequest> puts = f.sent("PUT", QStringLiteral("/seller/products/7002"));
        QCOMPARE(puts.size(), 1);
        const SandboxJson rows = puts.first().json()["variants"];
        QCOMPARE(int(rows.size()), 4);
        const QList<std::pair<qint64, qint64>> sent{{15, 12}, {7, 7}, {0, 0}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows[i]["stock"].get<qint64>(), sent.at(i).first);
            QCOMPARE(rows[i]["stock_base"].get<qint64>(), sent.at(i).second);
        }
        QVERIFY(rows[3]["id"].is_null());
        QCOMPARE(rows[3]["stock"].get<qint64>(), qint64(4));
        QVERIFY(!rows[3].contains("stock_base"));
        // The server applied each row's change to what it held.
        const SandboxJson &saved = (*SandboxCatalogue::product(SandboxCatalogue::of(f.server, kEditorSeller), 7002))["variants"];
        QCOMPARE(saved[0]["stock"].get<qint64>(), qint64(13));
        QCOMPARE(saved[1]["stock"].get<qint64>(), qint64(5));
        QCOMPARE(saved[3]["stock"].get<qint64>(), qint64(4));

        auto again = f.open(7002);
        again->setText(QStringLiteral("name"), QStringLiteral("قاب سیلیکونی S15 نسل دوم"));
        QSignalSpy closedAgain(again.get(), &ProductEditorView::closeRequested);
        again->savePrimary();
        QVERIFY(waitUntil([&] { return closedAgain.size() == 1; }));
        QCOMPARE(editorBodyKeys(f.sent("PUT", QStringLiteral("/seller/products/7002")).last()),
                 (QStringList{"name", "status"}));
    }

    // The server's refusals of the variant rows and of the product details come back
    // under their keys; the editor opens the first failing step (in step order, not
    // key order) and marks every failing one; a key that no field of the pricing step
    // shows is listed in its summary.
    void variantAndSpecRefusalsOpenTheirSteps_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("marked");
        QTest::addColumn<QStringList>("summary");
        const QString sameSku = QStringLiteral("این SKU برای تنوع دیگری هم وارد شده است.");
        const QString notVariant = QStringLiteral("این ویژگی برای ساخت تنوع نیست.");
        QTest::newRow("a row with another row's SKU")
            << "sku" << QStringList{"variants.2.sku"} << sameSku << "pricing" << QStringList{"pricing"} << QStringList();
        QTest::newRow("a value of an attribute that builds no variants")
            << "volume" << QStringList{"attribute_value_ids.6"} << notVariant << "pricing" << QStringList{"pricing"}
            << QStringList{notVariant};
        QTest::newRow("a group with lines and no title")
            << "group" << QStringList{"specs.0.group"} << QStringLiteral("عنوان گروه مشخصات را وارد کنید.") << "specs"
            << QStringList{"specs"} << QStringList();
        QTest::newRow("a line with a title and no value")
            << "line" << QStringList{"specs.0.items.1.value"} << QStringLiteral("مقدار این ردیف را وارد کنید.") << "specs"
            << QStringList{"specs"} << QStringList();
        QTest::newRow("a box line over 100 characters")
            << "box" << QStringList{"box_contents.1"} << QStringLiteral("هر قلم محتویات جعبه حداکثر ۱۰۰ نویسه باشد.")
            << "specs" << QStringList{"specs"} << QStringList();
        QTest::newRow("a required attribute left without a value")
            << "required" << QStringList{"attribute_values"}
            << QStringLiteral("برای انتشار، ویژگی‌های اجباری این دسته را کامل کنید: وزن خالص.") << "specs"
            << QStringList{"specs"} << QStringList();
        QTest::newRow("details and a variant row: pricing first")
            << "group+sku" << QStringList{"specs.0.group", "variants.2.sku"} << sameSku << "pricing"
            << QStringList{"pricing", "specs"} << QStringList();
    }
    void variantAndSpecRefusalsOpenTheirSteps()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, keys);
        QFETCH(QString, message);
        QFETCH(QString, step);
        QFETCH(QStringList, marked);
        QFETCH(QStringList, summary);
        EditorFixture f;
        auto view = f.open(7002);
        view->edit([&](SpProductForm &form) {
            if (change.contains(u"sku"))
                form.variants[2].sku = form.variants[0].sku;
            if (change == u"volume")
                form.variants[1].attributeValueIds = {104, 601};
            if (change.contains(u"group")) {
                SpSpecGroup group;
                group.items = {SpSpecLine()};
                group.items[0].label = QStringLiteral("جنس");
                group.items[0].value = QStringLiteral("سیلیکون");
                form.specs = {group};
            }
            if (change == u"line") {
                SpSpecGroup group;
                group.title = QStringLiteral("مشخصات کلی");
                group.items = {SpSpecLine(), SpSpecLine()};
                group.items[0].label = QStringLiteral("ضخامت");
                group.items[0].value = QStringLiteral("۱٫۲ میلی‌متر");
                group.items[1].label = QStringLiteral("جنس");
                form.specs = {group};
            }
            if (change == u"box")
                form.boxContents = {QStringLiteral("قاب"), QString(101, QChar(0x0628))};
            if (change == u"required")
                form.attributeValues.removeIf([](const SpFilterValue &v) { return v.attributeId == 10; });
        });
        view->goTo(QStringLiteral("seo"));
        awaitTask(view->save(QStringLiteral("published")));
        QCOMPARE(view->errors().keys(), keys);
        QCOMPARE(view->errors().of(keys.last()), std::optional<QString>(message));
        QCOMPARE(view->currentStep(), step);
        QStringList withErrors;
        for (const QVariant &entry : view->steps())
            if (entry.toMap().value(QStringLiteral("hasErrors")).toBool())
                withErrors.append(entry.toMap().value(QStringLiteral("name")).toString());
        QCOMPARE(withErrors, marked);
        if (step == u"pricing")
            QCOMPARE(view->summary(), summary);
        // Nothing was stored.
        const SandboxJson *record = SandboxCatalogue::product(SandboxCatalogue::of(f.server, kEditorSeller), 7002);
        QCOMPARE((*record)["variants"][2]["sku"], SandboxJson("NIK-S15-RD"));
        QVERIFY((*record)["specs"].empty());
    }

    void typingThenClosingKeepsTheDraft()
    {
        EditorFixture f;
        const QString key = ProductDraftStore::forSession(f.scope()).keyFor(std::nullopt);
        {
            auto view = f.open(0);
            view->setText(QStringLiteral("name"), QStringLiteral("کتاب"));
            f.customer->advance(500ms);
            QVERIFY(!f.prefs().containsKey(key)); // not before 800 ms
            view->setText(QStringLiteral("name"), QStringLiteral("کتاب صوتی"));
            view->goTo(QStringLiteral("pricing"));
            f.customer->advance(500ms);
            QVERIFY(!f.prefs().containsKey(key)); // the second change started the delay again
            QVERIFY(view->draftWritePending());
        } // closed within 800 ms of the last change
        QVERIFY(f.prefs().containsKey(key));

        auto again = f.open(0);
        QVERIFY(again->draftOffered());
        QVERIFY(again->draftText().startsWith(QStringLiteral("پیش‌نویسی از ")));
        QCOMPARE(again->mainStep().value(QStringLiteral("name")).toString(), QString());
        again->restoreDraft();
        QVERIFY(!again->draftOffered());
        QCOMPARE(again->mainStep().value(QStringLiteral("name")).toString(), QStringLiteral("کتاب صوتی"));
        QCOMPARE(again->currentStep(), QStringLiteral("pricing")); // the draft's step
        QVERIFY(!again->draftWritePending()); // restoring writes nothing

        // The first change hides the offer for good; the write follows 800 ms later.
        auto third = f.open(0);
        QVERIFY(third->draftOffered());
        third->setText(QStringLiteral("summary"), QStringLiteral("خلاصه"));
        QVERIFY(!third->draftOffered());
        f.customer->advance(800ms);
        QVERIFY(!third->draftWritePending());
        const auto stored = ProductDraftStore::forSession(f.scope()).load(std::nullopt);
        QVERIFY(stored);
        QCOMPARE(stored->form["summary"], JsonValue("خلاصه"));
        QCOMPARE(stored->form["name"], JsonValue("")); // the third editor's own form

        // "حذف" in the banner removes the stored draft.
        auto fourth = f.open(0);
        QVERIFY(fourth->draftOffered());
        fourth->discardDraft();
        QVERIFY(!fourth->draftOffered());
        QVERIFY(!f.prefs().containsKey(key));
    }

    // A draft is offered only to the user and shop that wrote it, and sign-out removes
    // every draft.
    void draftsBelongToTheirUserAndShop()
    {
        EditorFixture f;
        {
            auto view = f.open(7001);
            view->setText(QStringLiteral("summary"), QStringLiteral("از فروشنده"));
        }
        QVERIFY(f.open(7001)->draftOffered());

        f.customer->signIn(QString::fromLatin1(kEditorColleague), true);
        QVERIFY(!f.open(7001)->draftOffered());
        {
            auto view = f.open(0);
            view->setText(QStringLiteral("name"), QStringLiteral("از همکار"));
        }
        f.customer->signIn(QString::fromLatin1(kEditorOtherShop), true);
        QVERIFY(!f.open(0)->draftOffered());
        f.customer->signIn(QString::fromLatin1(kEditorSeller), true);
        QVERIFY(!f.open(0)->draftOffered()); // the colleague's new product stays theirs
        QVERIFY(f.open(7001)->draftOffered());
        QCOMPARE(f.draftKeys().size(), 2);

        f.customer->signOut();
        QCOMPARE(f.draftKeys(), QStringList());
        f.customer->signIn(QString::fromLatin1(kEditorSeller), true);
        QVERIFY(!f.open(7001)->draftOffered());
    }

    // Closed while its save is on the way: the close writes the last changes, and the
    // save that then succeeds removes them and still reloads the lists.
    void closedDuringASaveLeavesNoDraft()
    {
        EditorFixture f;
        auto view = f.open(7004);
        const QString key = ProductDraftStore::forSession(f.scope()).keyFor(7004);
        const qint64 revision = spProductsRevisionProvider(f.scope())->state();
        view->setNumber(QStringLiteral("price_toman"), 199000);
        f.server.script("PUT", QStringLiteral("/seller/products/7004"), SandboxResponse::fromRoutes().held());
        view->saveSecondary();
        QVERIFY(f.server.waitForHeld(1));
        view.reset();
        QVERIFY(f.prefs().containsKey(key));
        QVERIFY(f.server.releaseOne());
        QVERIFY(waitUntil([&] { return !f.prefs().containsKey(key); }));
        QVERIFY(spProductsRevisionProvider(f.scope())->state() > revision);
        const SandboxJson *record = SandboxCatalogue::product(SandboxCatalogue::of(f.server, kEditorSeller), 7004);
        QCOMPARE((*record)["price_toman"], SandboxJson(199000));
    }

    void savedUpdateRemovesItsDraft()
    {
        EditorFixture f;
        auto view = f.open(7004);
        view->setNumber(QStringLiteral("price_toman"), 190000);
        f.customer->advance(800ms);
        const QString key = ProductDraftStore::forSession(f.scope()).keyFor(7004);
        QVERIFY(f.prefs().containsKey(key));
        QSignalSpy closed(view.get(), &ProductEditorView::closeRequested);
        awaitTask(view->save(QStringLiteral("draft")));
        QCOMPARE(closed.size(), 1);
        QVERIFY(!f.prefs().containsKey(key));
        QVERIFY(!view->draftWritePending());
        view.reset(); // nothing waits, so closing writes nothing
        QVERIFY(!f.prefs().containsKey(key));
    }
};


namespace {
// The editor over a page in a window, where its pickers, sheets and toasts show.
struct EditorViewPage : SampleScreen {
    EditorViewPage()
    {
        customer->signIn(QString::fromLatin1(kEditorSeller), true);
        server.clearRequests();
    }
    bool open()
    {
        return show(R"(
            PersianTextField { objectName: "editorPageField"; anchors.left: parent.left; anchors.top: parent.top; anchors.margins: 40; width: 300 }
        )",
                    QSize(1280, 860));
    }
    QQuickItem *page() const { return qobject_cast<QQuickItem *>(root()); }
    QQuickWindow *window() const { return customer->window(); }
    std::unique_ptr<ProductEditorView> editor(int id)
    {
        auto view = std::make_unique<ProductEditorView>();
        view->setProductId(id);
        view->setPage(page());
        view->attachToScope(&customer->scope());
        if (!waitUntil([&] { return view->status() != u"loading"; }))
            qWarning("the editor did not load");
        return view;
    }
    bool sheetUp(const QString &focused = QStringLiteral("pickerSearchInput"))
    {
        return waitShown(focused) && CustomerTestScope::waitForRest(window());
    }
    void typeText(const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window(), &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window(), &release);
        }
        CustomerTestScope::settle(30);
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(window(), key);
        CustomerTestScope::settle(30);
    }
};

// A selectable leaf whose name no other category's name contains.
std::optional<SpCategory> editorDistinctLeaf(const SpFormOptions &options, qint64 except)
{
    const QList<SpCategory> all = options.flatCategories();
    for (const SpCategory &c : all) {
        if (!c.selectable || !c.children.isEmpty() || c.id == except)
            continue;
        bool unique = true;
        for (const SpCategory &o : all)
            unique = unique && (o.id == c.id || !o.name.contains(c.name));
        if (unique)
            return c;
    }
    return std::nullopt;
}
} // namespace

class TestProductEditorSheets : public QObject {
    Q_OBJECT
private slots:
    // A main category chosen from the further ones leaves them; the no-brand row
    // clears the brand.
    void pickersChangeTheForm()
    {
        EditorViewPage f;
        QVERIFY(f.open());
        auto view = f.editor(7001);
        const auto leaf = editorDistinctLeaf(*view->options(), *view->form()->categoryId);
        QVERIFY(leaf);
        view->edit([&](SpProductForm &form) { form.categoryIds = {leaf->id}; });
        QCOMPARE(view->mainStep().value(QStringLiteral("extraCategories")).toString(), leaf->name);

        view->pickCategory();
        QVERIFY(f.sheetUp());
        f.typeText(leaf->name);
        f.press(Qt::Key_Down);
        f.press(Qt::Key_Return);
        QVERIFY(waitUntil([&] { return view->form()->categoryId == leaf->id; }));
        QCOMPARE(view->form()->categoryIds, QList<qint64>());
        QCOMPARE(view->mainStep().value(QStringLiteral("categoryPath")).toString(),
                 view->options()->categoryPath(leaf->id));
        QVERIFY(view->draftWritePending());

        QVERIFY(view->form()->brandId);
        QVERIFY(waitUntil([&] { return !f.visible(QStringLiteral("sheetTitle")); }));
        view->pickBrand();
        QVERIFY(f.sheetUp());
        f.typeText(QStringLiteral("بدون برند"));
        f.press(Qt::Key_Down);
        f.press(Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !view->form()->brandId; }));
        QCOMPARE(view->mainStep().value(QStringLiteral("brand")).toString(), QString());

        // A dismissed sheet changes nothing.
        QVERIFY(waitUntil([&] { return !f.visible(QStringLiteral("sheetTitle")); }));
        view->pickTags();
        QVERIFY(f.sheetUp());
        const QList<qint64> tags = view->form()->tagIds;
        f.press(Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !f.visible(QStringLiteral("sheetTitle")); }));
        QCOMPARE(view->form()->tagIds, tags);
    }

    // A create refused because the plan is full shows the plan-limit sheet, not a
    // toast; the form and its draft stay.
    void planRefusalShowsTheSheet()
    {
        EditorViewPage f;
        QVERIFY(f.open());
        auto view = f.editor(0);
        editorFillNew(*view, QStringLiteral("محصول بیشتر از پلن"));
        f.customer->advance(800ms);
        f.server.state()["seller"]["plan_full"] = true;
        QSignalSpy closed(view.get(), &ProductEditorView::closeRequested);
        view->savePrimary();
        QVERIFY(f.waitShown(QStringLiteral("planLimitUpgrade")));
        QVERIFY(f.text(QStringLiteral("planLimitMessage")).contains(QStringLiteral("پلن")));
        QVERIFY(view->saving());
        QCOMPARE(f.toast(), QString());
        f.press(Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return !view->saving(); }));
        QCOMPARE(closed.size(), 0);
        QCOMPARE(f.toast(), QString());
        QVERIFY(!view->form()->id);
        QVERIFY(ProductDraftStore::forSession(f.customer->scope()).load(std::nullopt));
    }

    // A local check that fails tells so by a warning toast and sends nothing.
    void localCheckWarns()
    {
        EditorViewPage f;
        QVERIFY(f.open());
        auto view = f.editor(0);
        view->savePrimary();
        QVERIFY(waitUntil([&] { return f.toast() == EditorTexts::completeMarked(); }));
        QCOMPARE(f.requests("POST", QStringLiteral("/seller/products")), 0);
        QCOMPARE(view->errors().keys(), (QStringList{"name", "category_id", "price_toman"}));
    }
};

KELVARO_TEST(TestProductEditorView)
KELVARO_TEST(TestProductEditorSheets)
#include "test_product_editor_view.moc"
