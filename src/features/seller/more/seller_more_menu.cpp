/*
 * Builds the seller's "more" page from one fixed table of entries. SellerMoreMenu::all holds the
 * table, forSession drops what the session may not use or what has no screen, and SellerMoreHub
 * turns the rest into variant maps for the page. The hub does this once when it is attached and
 * again whenever the sign-in state changes, then announces the result with a single signal.
 * Nothing is updated piecemeal: each run replaces all of the hub's fields.
 */
#include "features/seller/more/seller_more_menu.h"

#include "core/app_mode/app_mode_controller.h"
#include "core/auth/auth_controller.h"
#include "core/auth/auth_state.h"
#include "core/router/router.h"
#include "core/router/screen_registry.h"
#include "core/scope/scope.h"
#include "features/seller/shell/seller_texts.h"
#include "features/seller/state/seller_abilities.h"
#include "features/seller/state/seller_workspace.h"

namespace {
// Labels are Persian and need UTF-8 decoding; the other texts are plain ASCII. Leaving out the
// ability means the entry asks for none.
SellerMenuEntry entry(const char *label, const char *icon, const char *route, const char *ability = "")
{
    return SellerMenuEntry{QString::fromUtf8(label), QLatin1String(icon), QLatin1String(route), QLatin1String(ability)};
}

// The ability is left out on purpose of the map's keys: filtering is finished by the time an entry
// is converted.
QVariantMap entryMap(const SellerMenuEntry &e)
{
    return {{QStringLiteral("label"), e.label},
            {QStringLiteral("icon"), e.icon},
            {QStringLiteral("route"), e.route},
            {QStringLiteral("notifications"), e.notifications}};
}
} // namespace

// The full table, unfiltered. forSession keeps the order written here, so moving a line moves the
// entry on the page.
SellerMoreMenu SellerMoreMenu::all()
{
    SellerMoreMenu m;
    SellerMenuEntry notifications = entry("اعلان‌ها", "notifications", "/s/notifications");
    // Set by hand because entry() has no parameter for it; no other entry in the table sets this
    // flag.
    notifications.notifications = true;
    m.everyday = {
        notifications,
        entry("راهنمای پنل", "help_outline", "/s/help"),
        entry("مرجوعی‌ها", "assignment_return", "/s/returns", "returns"),
        entry("پرسش‌ها", "question_answer", "/s/questions", "questions"),
        entry("تیکت‌ها", "support_agent", "/s/tickets", "tickets"),
        entry("داوری‌ها", "gavel", "/s/disputes", "disputes"),
        entry("انبار و موجودی", "inventory_2", "/s/inventory", "inventory"),
        entry("اعلان و مرخصی", "beach_access", "/s/settings", "settings"),
        entry("اعضای تیم", "group", "/s/team"),
        entry("وضعیت و قرارداد", "verified_user", "/s/status"),
        entry("مدارک", "badge", "/s/kyc", "bank"),
    };
    // Abilities belong to entries, not to groups, so a group can be partly filled. In the finance
    // group, a session with only "finance" keeps the first five entries and loses the reports,
    // which need "reports", and the plans, which need "settings".
    m.groups = {
        {QStringLiteral("محصولات و کاتالوگ"),
         {entry("افزودن محصول", "add_box", "/s/p/new", "products"),
          entry("فروش کالای موجود", "storefront", "/s/catalog", "products"),
          entry("ورود و خروجی گروهی", "import_export", "/s/import", "products"),
          entry("مجوز برند", "workspace_premium", "/s/brand-authorizations", "products"),
          entry("کتابخانهٔ تصاویر", "photo_library", "/s/media", "products")}},
        {QStringLiteral("انبار، ارسال و فروش حضوری"),
         {entry("انبارها", "warehouse", "/s/warehouses", "inventory"),
          entry("روش‌های ارسال", "local_shipping", "/s/shipping", "shipping"),
          entry("تنظیمات ارسال", "settings", "/s/shipping/settings", "shipping"),
          entry("فروش حضوری", "point_of_sale", "/s/pos", "pos")}},
        {QStringLiteral("بازاریابی و نظرات"),
         {entry("کوپن‌ها", "discount", "/s/coupons", "marketing"),
          entry("جشنواره و فلش‌سیل", "bolt", "/s/promotions", "marketing"),
          entry("آگهی و تبلیغ", "campaign", "/s/ads", "marketing"),
          entry("نظرات محصولات", "rate_review", "/s/reviews", "reviews"),
          entry("نظرات فروشگاه", "reviews", "/s/shop-reviews", "reviews")}},
        {QStringLiteral("مالی و گزارش‌ها"),
         {entry("تسویه‌ها", "payments", "/s/payouts", "finance"),
          entry("تراکنش‌ها", "receipt_long", "/s/transactions", "finance"),
          entry("صورتحساب ماهانه", "summarize", "/s/statements", "finance"),
          entry("گزارش کمیسیون", "percent", "/s/commissions", "finance"),
          entry("فاکتورهای کمیسیون", "request_quote", "/s/commission-invoices", "finance"),
          entry("گزارش‌ها", "insights", "/s/reports", "reports"),
          entry("پلن و اشتراک", "loyalty", "/s/plans", "settings")}},
        {QStringLiteral("فروشگاه و دسترسی‌ها"),
         {entry("تنظیمات فروشگاه", "store", "/s/shop-settings", "settings"),
          entry("درخواست تغییر اطلاعات", "edit_note", "/s/change-requests", "bank"),
          entry("مدیریت تیم", "manage_accounts", "/s/team/manage", "team"),
          entry("توکن‌های API", "api", "/s/api-tokens", "api"),
          entry("وب‌هوک‌ها", "webhook", "/s/webhooks", "api"),
          entry("امنیت و ورود دومرحله‌ای", "security", "/s/security")}},
    };
    return m;
}

SellerMoreMenu SellerMoreMenu::forSession(const AuthState &session,
                                          const std::function<bool(const QString &)> &built)
{
    const bool member = session.isAuthenticated() && session.roles.seller.has_value();
    // An empty function means that screens are not checked and each one counts as built.
    auto isBuilt = [&](const SellerMenuEntry &e) { return !built || built(e.route); };
    // For a member with the "team" ability, "/s/team" is hidden once "/s/team/manage" is built, as
    // that entry takes its place, and shown while it is not. A member without the ability sees it
    // in both cases, and a session without a seller role in neither.
    auto allowed = [&](const SellerMenuEntry &e) {
        // The read-only team list is for members who cannot manage the team, and for
        // everyone while the management screen is not there.
        if (e.route == u"/s/team")
            return member && (!sellerAllows(session, QStringLiteral("team")) || (built && !built(QStringLiteral("/s/team/manage"))));
        // An entry without an ability passes for whatever session is given; "/s/help" is one of
        // them.
        return e.ability.isEmpty() || sellerAllows(session, e.ability);
    };
    const SellerMoreMenu every = all();
    SellerMoreMenu out;
    for (const SellerMenuEntry &e : every.everyday)
        if (isBuilt(e) && allowed(e))
            out.everyday.append(e);
    // Every group's title stands, also over an empty grid: the session may use none
    // of its entries, or none of its screens is built yet.
    for (const SellerMenuGroup &g : every.groups) {
        SellerMenuGroup kept{g.title, {}};
        for (const SellerMenuEntry &e : g.entries)
            if (isBuilt(e) && allowed(e))
                kept.entries.append(e);
        out.groups.append(kept);
    }
    return out;
}

// The signal reports only later changes, so the first filling needs its own call.
void SellerMoreHub::attached(Scope &scope)
{
    connect(authControllerProvider(scope), &StateHolderBase::stateChanged, this, &SellerMoreHub::reread);
    reread();
}

void SellerMoreHub::reread()
{
    // Without a scope there is nothing to read from: the old values stay and no signal is sent.
    Scope *s = scope();
    if (!s)
        return;
    const AuthState session = authStateProvider(*s);
    const bool member = session.isAuthenticated() && session.roles.seller.has_value();
    m_hasShop = member;
    if (member) {
        const SellerRole &role = *session.roles.seller;
        m_shopName = role.shopName;
        // The session can hold a seller role while its user is not set; the line is then made with
        // an empty name.
        m_memberLine = SellerTexts::memberLine(session.user ? session.user->name : QString(), role.roleLabel());
        m_statusLabel = role.statusLabel();
        m_approved = role.status == SellerStatus::approved;
    } else {
        // Clears what the last session left behind, so a former shop's name or approval does not
        // linger after sign-out.
        m_shopName.clear();
        m_memberLine.clear();
        m_statusLabel.clear();
        m_approved = false;
    }
    // Entries whose screens are not built yet stay hidden rather than lead nowhere.
    ScreenRegistry *screens = screenRegistryProvider(*s);
    const RouteTable table;
    // Captures the local table by reference, so this function must not be stored beyond the
    // present call.
    auto built = [&table, screens](const QString &route) {
        // The last page of the match is the screen the route ends on, and it alone has to be
        // registered. Testing found first matters, because constLast() must not be called on an
        // empty list.
        const RouteMatch match = table.match(route);
        return match.found && screens->has(match.pages.constLast().page.screen);
    };
    const SellerMoreMenu menu = SellerMoreMenu::forSession(session, built);
    // The about page is not in the menu table, so its visibility depends on the screen alone and
    // not on the session.
    m_aboutShown = built(QStringLiteral("/about"));
    // The lists outlive a run, so without clearing them each change of session would add the
    // entries a second time.
    m_everyday.clear();
    for (const SellerMenuEntry &e : menu.everyday)
        m_everyday.append(entryMap(e));
    m_groups.clear();
    for (const SellerMenuGroup &g : menu.groups) {
        QVariantList entries;
        for (const SellerMenuEntry &e : g.entries)
            entries.append(entryMap(e));
        m_groups.append(QVariantMap{{QStringLiteral("title"), g.title}, {QStringLiteral("entries"), entries}});
    }
    // Sent once, after all fields are set, so a listener does not see the new shop beside the old
    // menu. It is also sent when the outcome is the same as before.
    emit changed();
}

// Only asks the workspace to leave; the hub's own fields are not touched here.
void SellerMoreHub::backToCustomer()
{
    if (scope())
        sellerWorkspaceProvider(*scope())->leave();
}
