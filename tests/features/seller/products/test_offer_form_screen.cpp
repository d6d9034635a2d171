// The offer form on screen, offscreen, over the substitute server's sample shop: the
// load without and with "warehouse_id", a change of warehouse with and without edits,
// the body a save sends and what it then says (created, updated, the server's notice),
// a refusal field by field with its outlined cards, a plan entry that opens the plan
// sheet, a failed reload that keeps the shown form and offers a retry, two quick
// changes that end on the newer warehouse, an item the server will not let be saved;
// Tab, Enter and Esc through it; pictures in both themes at two widths (saved when
// KELVARO_SCREENSHOT_DIR is set).
#include "kelvaro_test.h"

#include "app/app_router_inputs.h"
#include "catalog/sample_catalog.h"
#include "core/platform/app_activity.h"
#include "core/router/router.h"
#include "core/router/routes.h"
#include "core/router/screen_registry.h"
#include "core/utils/persian.h"
#include "core/widgets/toast.h"
#include "features/seller/products/catalog/catalog_views.h"
#include "features/seller/products/catalog/offer_catalog_texts.h"
#include "features/seller/products/state/sp_products_state.h"
#include "features/seller/state/seller_workspace.h"
#include "screen_driver.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
const char kOfferSeller[] = "09120000002";

// An item of the sample catalogue with two variants or more: of a brand the shop may
// sell and not offered yet, or of a brand it may not sell.
const SampleProduct *offerItem(SandboxServer &server, bool sellable)
{
    for (const SampleProduct &p : SampleCatalog::of(server).products) {
        const bool needsLeave = p.brandId == 1 || p.brandId == 5;
        if (p.id != 1 && p.id != 12 && p.brandId != 3 && needsLeave != sellable && p.variants.size() >= 2)
            return &p;
    }
    return nullptr;
}

// The offer form of the sample shop's owner, over the seller's shell.
struct OfferPage : SampleScreen {
    qint64 masterId = 0;

    OfferPage()
    {
        Scope &s = customer->scope();
        s.supply(QStringLiteral("appActivity"), new SettableAppActivity(true));
        auto *screens = new ScreenRegistry;
        screens->scan();
        s.supply(QStringLiteral("screenRegistry"), screens);
        s.supply(QStringLiteral("routerInputs"), new AppRouterInputs(s));
        customer->signIn(QString::fromLatin1(kOfferSeller), true);
    }
    bool open(qint64 id, const QString &ready = QStringLiteral("offerVariantCard"))
    {
        masterId = id;
        if (!customer->show("RouterView { anchors.fill: parent }", QSize(1280, 860)))
            return false;
        sellerWorkspaceProvider(customer->scope())->enter();
        if (!waitShown(QStringLiteral("sellerShell")))
            return false;
        router()->push(SellerP4Paths::offerOf(id));
        return waitShown(ready) && CustomerTestScope::waitForRest(window());
    }
    bool openItem(bool sellable = true)
    {
        const SampleProduct *item = offerItem(server, sellable);
        return QTest::qVerify(item != nullptr, "item", "", __FILE__, __LINE__) && open(item->id);
    }
    QQuickWindow *window() const { return customer->window(); }
    Router *router() { return appRouterProvider(customer->scope()); }
    // The form of the item asked for (the newest, while a closed one is still going).
    OfferFormView *state() const
    {
        OfferFormView *found = nullptr;
        for (QObject *o : customer->findAll(QStringLiteral("offerFormState")))
            if (auto *v = qobject_cast<OfferFormView *>(o); v && v->masterId() == masterId && v->view())
                found = v;
        return found;
    }
    // Once a closed form is gone.
    bool closed() const
    {
        return CustomerTestScope::waitUntil([this] { return customer->findAll(QStringLiteral("offerFormState")).isEmpty(); });
    }
    QString path() const { return QStringLiteral("/seller/catalog/%1/offer").arg(masterId); }
    QStringList loads() const
    {
        QStringList out;
        for (const SandboxRequest &r : server.requestsTo(path()))
            if (r.method == "GET")
                out << r.sortedQuery();
        return out;
    }
    QList<SandboxJson> saves() const
    {
        QList<SandboxJson> out;
        for (const SandboxRequest &r : server.requestsTo(path()))
            if (r.method == "PUT")
                out << r.json();
        return out;
    }
    QString warehouse() const { return state()->form().value(QStringLiteral("warehouseName")).toString(); }
    bool settled() const
    {
        return CustomerTestScope::waitUntil([this] { return state() && state()->status() == u"ready" && !state()->loading(); })
            && CustomerTestScope::waitForRest(window());
    }
    // The part so named of the card of the variant at that place.
    QQuickItem *cardPart(int index, const char *name) const
    {
        QQuickItem *card = item(QStringLiteral("offerVariantCard"), index);
        return card ? card->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
    }
    // A whole edit of a form field (SpTomanField, SpIntField or SpTextField) as its user
    // would make it.
    void editField(QQuickItem *field, const QString &text)
    {
        QVERIFY(field);
        QQuickItem *inner = field->property("field").value<QQuickItem *>();
        QMetaObject::invokeMethod(inner ? inner : field, "userEdited", Q_ARG(QVariant, text));
    }
    // Opens the warehouse sheet and picks its option at that place.
    bool chooseWarehouse(int index)
    {
        if (!click(QStringLiteral("offerWarehouse")) || !waitShown(QStringLiteral("optionTap"), index + 1))
            return false;
        // (The bar of a running load keeps the window drawing: the sheet is given the
        // time of its entrance instead.)
        if (state()->loading())
            CustomerTestScope::settle(400);
        else if (!CustomerTestScope::waitForRest(window()))
            return false;
        return click(QStringLiteral("optionTap"), index);
    }
    ToastState *toasts() const { return ToastState::of(window()); }
    // The site's own price of the variant at that place, in toman: nothing for the
    // server to warn of.
    qint64 sitePrice(int index) const
    {
        const std::optional<Rial> site = state()->offerForm()->variants.at(index).masterPrice;
        return site ? site->toman() : 1000000;
    }
    void priceAll()
    {
        for (int i = 0; i < state()->variantCount(); ++i)
            state()->setVariantPrice(i, sitePrice(i));
    }
    void pictures(const QString &name)
    {
        QVERIFY(CustomerTestScope::waitForRest(window()));
        ScreenDriver::pictures(name + QStringLiteral("-1280"), name + QStringLiteral("-800"));
    }
};
} // namespace

class TestOfferFormScreen : public QObject {
    Q_OBJECT
private slots:
    // The first load names no warehouse; the answer's warehouse is shown with the
    // other one to choose. Another warehouse without edits loads at once; with edits it
    // asks first: declined, nothing changes; confirmed, the edits give way to the other
    // warehouse's figures. The current warehouse chosen again does nothing.
    void aWarehouseChangeLoadsItsStock()
    {
        OfferPage f;
        QVERIFY(f.openItem());
        QCOMPARE(f.loads(), QStringList{QString()});
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), SpCatalogTexts::newOfferTitle());
        QCOMPARE(f.property(QStringLiteral("offerSave"), "label").toString(), SpCatalogTexts::submitNew());
        QVERIFY(f.visible(QStringLiteral("offerWarehouse")));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار مرکزی تهران"));
        QVERIFY(f.visible(QStringLiteral("offerApprovalNote")));
        f.pictures(QStringLiteral("offer-form"));

        QVERIFY(f.chooseWarehouse(0));
        QVERIFY(f.settled());
        QCOMPARE(f.loads().size(), 1);

        QVERIFY(f.chooseWarehouse(1));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.loads().size() == 2; }));
        QVERIFY(f.settled());
        QCOMPARE(f.loads().last(), QStringLiteral("warehouse_id=2"));
        QVERIFY(!f.visible(QStringLiteral("confirmSheet")));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار اصفهان"));

        f.editField(f.cardPart(0, "offerVariantStock"), QStringLiteral("۷"));
        QVERIFY(f.state()->edited());
        QCOMPARE(f.state()->offerForm()->variants.at(0).stock, qint64(7));
        QVERIFY(f.chooseWarehouse(0));
        QVERIFY(f.waitShown(QStringLiteral("confirmTitle")));
        QCOMPARE(f.text(QStringLiteral("confirmTitle")), SpCatalogTexts::changeWarehouseTitle());
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.visible(QStringLiteral("confirmTitle")); }));
        CustomerTestScope::settle(100);
        QCOMPARE(f.loads().size(), 2);
        QCOMPARE(f.state()->offerForm()->variants.at(0).stock, qint64(7));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار اصفهان"));

        QVERIFY(f.chooseWarehouse(0));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(f.window()));
        QCOMPARE(f.property(QStringLiteral("confirmButton"), "label").toString(), SpCatalogTexts::proceed());
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.loads().size() == 3; }));
        QVERIFY(f.settled());
        QCOMPARE(f.loads().last(), QStringLiteral("warehouse_id=1"));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار مرکزی تهران"));
        QCOMPARE(f.state()->offerForm()->variants.at(0).stock, qint64(0));
        QVERIFY(!f.state()->edited());
    }

    // A new offer: the body as the form holds it, "created" when the server says
    // nothing of its own, the page closed with true and the product lists told. The
    // same offer saved again: its stock base goes with it, and "updated". Another new
    // offer waiting for review: the server's own notice.
    void aSaveSendsTheFormAndSaysWhatTheServerDid()
    {
        OfferPage f;
        f.server.state()["seller"]["offers_approved"] = true;
        QVERIFY(f.openItem());
        const qint64 revision = spProductsRevisionProvider(f.customer->scope())->state();
        f.editField(f.item(QStringLiteral("offerPreparation")), QStringLiteral("۳"));
        f.editField(f.item(QStringLiteral("offerWarranty")), QStringLiteral("  گارانتی ۶ ماهه  "));
        const qint64 price0 = f.sitePrice(0);
        const qint64 price1 = f.sitePrice(1);
        f.editField(f.cardPart(0, "offerVariantPrice"), Persian::toPersianDigits(QString::number(price0)));
        f.editField(f.cardPart(0, "offerVariantComparePrice"), QString::number(price0 + 10000));
        f.editField(f.cardPart(0, "offerVariantStock"), QStringLiteral("۴"));
        f.editField(f.cardPart(1, "offerVariantPrice"), QString::number(price1));
        f.editField(f.cardPart(1, "offerVariantStock"), QString());
        const int count = f.state()->variantCount();
        for (int i = 2; i < count; ++i)
            f.state()->setVariantActive(i, false);
        QVERIFY(f.click(QStringLiteral("offerSave")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.saves().size() == 1; }));
        const SandboxJson body = f.saves().first();
        QCOMPARE(body["is_active"], SandboxJson(true));
        QCOMPARE(body["preparation_days"], SandboxJson(3));
        QCOMPARE(body["warranty"], SandboxJson("گارانتی ۶ ماهه"));
        QCOMPARE(body["warehouse_id"], SandboxJson(1));
        const SandboxJson first = body["variants"][0];
        QCOMPARE(first["price_toman"], SandboxJson(price0));
        QCOMPARE(first["compare_price_toman"], SandboxJson(price0 + 10000));
        QCOMPARE(first["stock"], SandboxJson(4));
        QVERIFY(!first.contains("stock_base"));
        QVERIFY(first["master_variant_id"].is_number_integer());
        QCOMPARE(body["variants"][1]["price_toman"], SandboxJson(price1));
        QCOMPARE(body["variants"][1]["compare_price_toman"], SandboxJson(nullptr));
        QCOMPARE(body["variants"][1]["stock"], SandboxJson(0));
        QCOMPARE(int(body["variants"].size()), count);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.toast() == SpCatalogTexts::created(); }));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.router()->location().contains(QStringLiteral("/offer")); }));
        QCOMPARE(spProductsRevisionProvider(f.customer->scope())->state(), revision + 1);
        QVERIFY(f.closed());

        f.router()->push(SellerP4Paths::offerOf(f.masterId));
        QVERIFY(f.settled());
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), SpCatalogTexts::editOfferTitle());
        QCOMPARE(f.property(QStringLiteral("offerSave"), "label").toString(), SpCatalogTexts::submitEdit());
        QCOMPARE(f.state()->offerForm()->variants.at(0).stock, qint64(4));
        QVERIFY(f.click(QStringLiteral("offerSave")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.saves().size() == 2; }));
        QCOMPARE(f.saves().last()["variants"][0]["stock_base"], SandboxJson(4));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.toast() == SpCatalogTexts::updated(); }));
        QVERIFY(f.closed());

        f.server.state()["seller"]["offers_approved"] = false;
        const SampleProduct *other = nullptr;
        for (const SampleProduct &p : SampleCatalog::of(f.server).products)
            if (p.id != f.masterId && p.id != 1 && p.id != 12 && p.brandId != 1 && p.brandId != 3 && p.brandId != 5)
                other = &p;
        QVERIFY(other);
        f.masterId = other->id;
        f.router()->push(SellerP4Paths::offerOf(other->id));
        QVERIFY(f.settled());
        f.priceAll();
        QVERIFY(f.click(QStringLiteral("offerSave")));
        QVERIFY(CustomerTestScope::waitUntil(
            [&f] { return f.toast() == QStringLiteral("پیشنهاد شما ثبت شد و پس از بررسی فعال می‌شود."); }));
    }

    // A refusal field by field: each message under its field (the stock base where the
    // stock has none), the two cards with errors outlined and the third not, and the
    // error toast. The next load clears them.
    void aRefusalMarksItsFieldsAndCards()
    {
        OfferPage f;
        QVERIFY(f.openItem());
        QVERIFY(f.state()->variantCount() >= 2);
        const QString message = QStringLiteral("اطلاعات پیشنهاد کامل نیست.");
        f.server.script("PUT", f.path(),
                        SandboxResponse::error(422, QStringLiteral("validation_error"), message,
                                               {{"preparation_days", {"زمان آماده‌سازی حداکثر ۶۰ روز است."}},
                                                {"variants.0.price_toman", {"قیمت این تنوع را وارد کنید.", "دوم"}},
                                                {"variants.1.stock", SandboxJson::array()},
                                                {"variants.1.stock_base", {"موجودی تغییر کرده است."}}}));
        QVERIFY(f.click(QStringLiteral("offerSave")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.toast() == QStringLiteral("اطلاعات پیشنهاد کامل نیست."); }));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.state()->saving(); }));
        QCOMPARE(f.item(QStringLiteral("offerPreparation"))->property("errorText").toString(),
                 QStringLiteral("زمان آماده‌سازی حداکثر ۶۰ روز است."));
        QCOMPARE(f.cardPart(0, "offerVariantPrice")->property("errorText").toString(),
                 QStringLiteral("قیمت این تنوع را وارد کنید."));
        QCOMPARE(f.cardPart(1, "offerVariantStock")->property("errorText").toString(), QStringLiteral("موجودی تغییر کرده است."));
        QCOMPARE(f.cardPart(0, "offerVariantStock")->property("errorText").toString(), QString());
        QVERIFY(f.item(QStringLiteral("offerVariantCard"), 0)->property("hasErrors").toBool());
        QVERIFY(f.item(QStringLiteral("offerVariantCard"), 1)->property("hasErrors").toBool());
        if (f.state()->variantCount() > 2)
            QVERIFY(!f.item(QStringLiteral("offerVariantCard"), 2)->property("hasErrors").toBool());
        QVERIFY(f.visible(QStringLiteral("offerRefusal")) == false);
        QVERIFY(f.property(QStringLiteral("offerSave"), "enabled").toBool());
        f.pictures(QStringLiteral("offer-form-errors"));

        QVERIFY(f.chooseWarehouse(1));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.loads().size() == 2; }) && f.settled());
        QVERIFY(f.state()->fieldErrors().isEmpty());
        QVERIFY(!f.item(QStringLiteral("offerVariantCard"), 0)->property("hasErrors").toBool());
    }

    // A refusal that carries the plan, under a reason of its own: the plan sheet, and
    // no toast.
    void aPlanEntryOpensThePlanSheet()
    {
        OfferPage f;
        f.server.state()["seller"]["plan_full"] = true;
        QVERIFY(f.openItem());
        f.priceAll();
        QVERIFY(f.click(QStringLiteral("offerSave")));
        QVERIFY(f.waitShown(QStringLiteral("planLimitContent")));
        QCOMPARE(f.text(QStringLiteral("planLimitMessage")), QStringLiteral("سقف تعداد محصولات و پیشنهادهای پلن شما پر شده است."));
        QVERIFY(f.visible(QStringLiteral("planLimitUsage")));
        QVERIFY(!f.toasts()->shown());
        QVERIFY(f.state()->saving());
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.state()->saving(); }));
        QVERIFY(f.router()->location().endsWith(QStringLiteral("/offer")));
    }

    // A reload that fails over a shown form: the error toast with its retry, the form
    // and its warehouse as they were (edits too); the retry loads that warehouse again.
    void aFailedReloadKeepsTheShownForm()
    {
        OfferPage f;
        QVERIFY(f.openItem());
        f.editField(f.cardPart(0, "offerVariantPrice"), QStringLiteral("111000"));
        f.server.script("GET", f.path(), SandboxResponse::error(500, QStringLiteral("server_error"), QStringLiteral("خطای سرور")));
        QVERIFY(f.chooseWarehouse(1));
        QVERIFY(f.waitShown(QStringLiteral("confirmButton")) && CustomerTestScope::waitForRest(f.window()));
        QVERIFY(f.click(QStringLiteral("confirmButton")));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.loads().size() == 2; }));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.toasts()->shown() && f.toasts()->hasAction(); }));
        QCOMPARE(f.toast(), QStringLiteral("خطای سرور"));
        QVERIFY(!f.state()->loading());
        QCOMPARE(f.state()->status(), QStringLiteral("ready"));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار مرکزی تهران"));
        QCOMPARE(f.state()->offerForm()->warehouseId, std::optional<qint64>(1));
        QCOMPARE(f.cardPart(0, "offerVariantPrice")->property("value").toLongLong(), qint64(111000));
        QVERIFY(f.state()->edited());
        QVERIFY(!f.visible(QStringLiteral("offerLoadError")));

        f.toasts()->triggerAction();
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.loads().size() == 3; }) && f.settled());
        QCOMPARE(f.loads().last(), QStringLiteral("warehouse_id=2"));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار اصفهان"));
    }

    // The other warehouse chosen, and the first again before its answer came: the page
    // ends on the newer choice whichever answer arrives first.
    void twoQuickChangesEndOnTheNewerOne_data()
    {
        QTest::addColumn<bool>("olderFirst");
        QTest::newRow("the older answer first") << true;
        QTest::newRow("the newer answer first") << false;
    }
    void twoQuickChangesEndOnTheNewerOne()
    {
        QFETCH(bool, olderFirst);
        OfferPage f;
        QVERIFY(f.openItem());
        f.server.script("GET", f.path(), SandboxResponse::fromRoutes().held(), olderFirst ? 2 : 1);
        QVERIFY(f.chooseWarehouse(1));
        QVERIFY(f.server.waitForHeld(1));
        QVERIFY(f.state()->loading());
        QVERIFY(f.visible(QStringLiteral("offerReloading")));
        QVERIFY(!f.property(QStringLiteral("offerSave"), "enabled").toBool());
        QVERIFY(f.chooseWarehouse(0));
        QVERIFY(CustomerTestScope::waitUntil([&f] { return f.loads().size() == 3; }));
        QCOMPARE(f.loads().mid(1), (QStringList{QStringLiteral("warehouse_id=2"), QStringLiteral("warehouse_id=1")}));
        if (olderFirst) {
            QVERIFY(f.server.waitForHeld(2));
            QVERIFY(f.server.releaseOne(f.path()));
            CustomerTestScope::settle(150);
            QVERIFY(f.state()->loading());
            QCOMPARE(f.state()->offerForm()->warehouseId, std::optional<qint64>(1));
            QVERIFY(f.server.releaseOne(f.path()));
        } else {
            QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.state()->loading(); }));
            QCOMPARE(f.state()->offerForm()->warehouseId, std::optional<qint64>(1));
            const int sent = f.server.answersSent();
            QVERIFY(f.server.releaseOne(f.path()));
            QVERIFY(f.server.waitForAnswers(sent + 1));
            CustomerTestScope::settle(150);
        }
        QVERIFY(f.settled());
        QCOMPARE(f.state()->offerForm()->warehouseId, std::optional<qint64>(1));
        QCOMPARE(f.warehouse(), QStringLiteral("انبار مرکزی تهران"));
        QVERIFY(!f.toasts()->shown());
    }

    // An item of a brand the shop may not sell: the server's refusal in the red note
    // and a save button that stays disabled.
    void anItemTheServerWillNotSave()
    {
        OfferPage f;
        QVERIFY(f.openItem(false));
        QVERIFY(f.visible(QStringLiteral("offerRefusal")));
        QVERIFY(f.text(QStringLiteral("noteBoxText")).startsWith(QStringLiteral("برای فروش کالاهای برند")));
        QVERIFY(!f.property(QStringLiteral("offerSave"), "enabled").toBool());
        f.state()->save();
        CustomerTestScope::settle(100);
        QVERIFY(f.saves().isEmpty());
    }

    // A first load that fails takes the page: the error with a retry, the title kept;
    // the retry loads without a warehouse.
    void aFirstLoadThatFailsCanBeRetried()
    {
        OfferPage f;
        const SampleProduct *item = offerItem(f.server, true);
        QVERIFY(item);
        f.masterId = item->id;
        f.server.script("GET", f.path(), SandboxResponse::error(503, QStringLiteral("unavailable"), QStringLiteral("سرویس در دسترس نیست.")));
        QVERIFY(f.open(item->id, QStringLiteral("offerLoadError")));
        QCOMPARE(f.text(QStringLiteral("sellerPageTitle")), SpCatalogTexts::offerTitle());
        QVERIFY(!f.visible(QStringLiteral("offerSave")));
        QMetaObject::invokeMethod(f.state(), "retry");
        QVERIFY(f.waitShown(QStringLiteral("offerVariantCard")));
        QCOMPARE(f.loads(), (QStringList{QString(), QString()}));
    }

    // What a variant card shows of its variant and of the refusal's keys: "تنوع" for an
    // empty label, the reserved note only from 1, the stock base's message where the
    // stock has none, the activity's where the catalogue variant has none, and the
    // outline for any key under the variant's own prefix only.
    void whatAVariantCardShows_data()
    {
        QTest::addColumn<QByteArray>("variant");
        QTest::addColumn<QStringList>("keys"); // each with the message "<key>!"
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("reserved");
        QTest::addColumn<QString>("stockError");
        QTest::addColumn<QString>("rowError");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("a plain variant")
            << QByteArray(R"({"label": "آبی", "reserved": 0, "stock": 3})") << QStringList() << QStringLiteral("آبی")
            << QString() << QString() << QString() << false;
        QTest::newRow("no label, reserved, the stock base")
            << QByteArray(R"({"label": "", "reserved": 2})") << QStringList{"variants.1.stock_base", "variants.1.is_active"}
            << SpCatalogTexts::variantFallback() << QStringLiteral("رزرو: ۲") << QStringLiteral("variants.1.stock_base!")
            << QStringLiteral("variants.1.is_active!") << true;
        QTest::newRow("the stock before its base, the catalogue variant before the activity")
            << QByteArray(R"({"label": "قرمز", "reserved": 1})")
            << QStringList{"variants.1.stock", "variants.1.stock_base", "variants.1.master_variant_id", "variants.1.is_active"}
            << QStringLiteral("قرمز") << QStringLiteral("رزرو: ۱") << QStringLiteral("variants.1.stock!")
            << QStringLiteral("variants.1.master_variant_id!") << true;
        QTest::newRow("keys of other variants and of the form")
            << QByteArray(R"({"label": "سبز"})") << QStringList{"variants.11.stock", "variants.0.price_toman", "variants"}
            << QStringLiteral("سبز") << QString() << QString() << QString() << false;
    }
    void whatAVariantCardShows()
    {
        QFETCH(QByteArray, variant);
        QFETCH(QStringList, keys);
        QFETCH(QString, label);
        QFETCH(QString, reserved);
        QFETCH(QString, stockError);
        QFETCH(QString, rowError);
        QFETCH(bool, outlined);
        QMap<QString, QStringList> errors;
        for (const QString &key : keys)
            errors.insert(key, {key + QLatin1Char('!'), QStringLiteral("later")});
        const QVariantMap card =
            OfferFormRules::variant(SpOfferVariant::fromJson(JsonValue::parse(variant.toStdString())), 1, errors);
        QCOMPARE(card.value(QStringLiteral("label")).toString(), label);
        QCOMPARE(card.value(QStringLiteral("reservedNote")).toString(), reserved);
        QCOMPARE(card.value(QStringLiteral("stockError")).toString(), stockError);
        QCOMPARE(card.value(QStringLiteral("rowError")).toString(), rowError);
        QCOMPARE(card.value(QStringLiteral("hasErrors")).toBool(), outlined);
    }

    // By keyboard alone: Tab reaches the warehouse field, Enter opens its sheet, Esc
    // closes it without a load, and Esc again leaves the page.
    void theWarehouseSheetByKeyboard()
    {
        OfferPage f;
        QVERIFY(f.openItem());
        QQuickItem *field = f.item(QStringLiteral("offerWarehouse"));
        bool reached = false;
        for (int i = 0; i < 30 && !reached; ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            for (QQuickItem *at = f.window()->activeFocusItem(); at && !reached; at = at->parentItem())
                reached = at == field;
        }
        QVERIFY2(reached, "Tab never reached the warehouse field");
        QTest::keyClick(f.window(), Qt::Key_Return);
        QVERIFY(f.waitShown(QStringLiteral("optionTap"), 2) && CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.visible(QStringLiteral("optionTap")); }));
        CustomerTestScope::settle(100);
        QCOMPARE(f.loads().size(), 1);
        QVERIFY(CustomerTestScope::waitForRest(f.window()));
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QVERIFY(CustomerTestScope::waitUntil([&f] { return !f.router()->location().endsWith(QStringLiteral("/offer")); }));
    }
};

KELVARO_TEST(TestOfferFormScreen)
#include "test_offer_form_screen.moc"
