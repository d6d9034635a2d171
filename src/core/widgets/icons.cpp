/*
 * Maps icon names to characters of the icon font and draws one such character as a Quick item.
 * Icons holds two fixed lookup tables, one for the characters and one for the arrows that have a
 * left-right counterpart. IconGlyph stores name, colour, size, mirroring and outline; its setters
 * skip equal values, then send the shared glyphChanged signal and ask for a repaint. The name is
 * not checked when set: paint looks it up each time and draws nothing for an unknown one.
 */
#include "icons.h"

#include "core/theme/theme.h"

#include <QHash>
#include <QPainter>
#include <QTextOption>

// Returns a string of one character, for example U+E145 for "add", or an empty string when the
// name is not in the table. Names are matched exactly, including case and underscores.
QString Icons::glyphOf(const QString &name)
{
    // Built on the first call and kept for the life of the program. The codes lie in Unicode's
    // private use area, U+E000 to U+F8FF, so they mean an icon just in the icon fonts and would
    // show as something else, or as an empty box, in a text font. Each must fit char16_t, as the
    // result is a single QChar. Some names, such as "send", "code" and "gavel", are listed in more
    // than one group; the later entry wins in a QHash, so a changed code has to be changed in both
    // places.
    static const QHash<QString, char16_t> table = {
        {QStringLiteral("add"), 0xE145},
        {QStringLiteral("help"), 0xE887},
        {QStringLiteral("drafts"), 0xE151},
        {QStringLiteral("mark_email_read"), 0xF18C},
        {QStringLiteral("qr_code"), 0xEF6B},
        {QStringLiteral("calendar_today"), 0xE935},
        {QStringLiteral("code"), 0xE86F},
        {QStringLiteral("install_mobile"), 0xEB72},
        {QStringLiteral("palette"), 0xE40A},
        {QStringLiteral("privacy_tip"), 0xF0DC},
        {QStringLiteral("person_remove"), 0xEF66},
        {QStringLiteral("person_add"), 0xE7FE},
        {QStringLiteral("delete_sweep"), 0xE16C},
        {QStringLiteral("airport_shuttle"), 0xEB3C},
        {QStringLiteral("map"), 0xE55B},
        {QStringLiteral("place"), 0xE55F},
        {QStringLiteral("location_on"), 0xE0C8},
        {QStringLiteral("touch_app"), 0xE913},
        {QStringLiteral("sms"), 0xE625},
        {QStringLiteral("alternate_email"), 0xE0E6},
        {QStringLiteral("card_giftcard"), 0xE8F6},
        {QStringLiteral("login"), 0xEA77},
        {QStringLiteral("verified_user"), 0xE8E8},
        {QStringLiteral("send"), 0xE163},
        {QStringLiteral("phonelink_lock"), 0xE0DC},
        {QStringLiteral("shield"), 0xE9E0},
        {QStringLiteral("system_update"), 0xE62A},
        {QStringLiteral("file_download"), 0xE2C4},
        {QStringLiteral("bug_report"), 0xE868},
        {QStringLiteral("remove"), 0xE15B},
        {QStringLiteral("delete_outline"), 0xE92E},
        {QStringLiteral("delete"), 0xE872},
        {QStringLiteral("refresh"), 0xE5D5},
        {QStringLiteral("wifi_off"), 0xE648},
        {QStringLiteral("cloud_off"), 0xE2C1},
        {QStringLiteral("cloud_download"), 0xE2C0},
        {QStringLiteral("error_outline"), 0xE001},
        {QStringLiteral("error"), 0xE000},
        {QStringLiteral("info"), 0xE88E},
        {QStringLiteral("warning"), 0xE002},
        {QStringLiteral("check_circle"), 0xE86C},
        {QStringLiteral("check"), 0xE5CA},
        {QStringLiteral("done"), 0xE876},
        {QStringLiteral("close"), 0xE5CD},
        {QStringLiteral("star"), 0xE838},
        {QStringLiteral("star_half"), 0xE839},
        // The customer's account pages.
        {QStringLiteral("devices"), 0xE1B1},
        {QStringLiteral("delete_forever"), 0xE92B},
        {QStringLiteral("photo_camera"), 0xE412},
        {QStringLiteral("male"), 0xE58E},
        {QStringLiteral("female"), 0xE590},
        {QStringLiteral("notifications_paused"), 0xE7F8},
        {QStringLiteral("notifications_off"), 0xE7F6},
        {QStringLiteral("sync_problem"), 0xE629},
        {QStringLiteral("notifications_none"), 0xE7F5},
        {QStringLiteral("phone_iphone"), 0xE325},
        {QStringLiteral("phone_android"), 0xE324},
        {QStringLiteral("language"), 0xE894},
        {QStringLiteral("travel_explore"), 0xE2DB},
        {QStringLiteral("laptop"), 0xE31E},
        {QStringLiteral("star_border"), 0xE83A},
        {QStringLiteral("visibility"), 0xE8F4},
        {QStringLiteral("visibility_off"), 0xE8F5},
        {QStringLiteral("construction"), 0xEA3C},
        {QStringLiteral("image"), 0xE3F4},
        {QStringLiteral("broken_image"), 0xE3AD},
        {QStringLiteral("hide_image"), 0xF022},
        {QStringLiteral("person"), 0xE7FD},
        {QStringLiteral("person_outline"), 0xE7FF},
        {QStringLiteral("chevron_left"), 0xE5CB},
        {QStringLiteral("chevron_right"), 0xE5CC},
        {QStringLiteral("arrow_back"), 0xE5C4},
        {QStringLiteral("arrow_forward"), 0xE5C8},
        {QStringLiteral("expand_more"), 0xE5CF},
        {QStringLiteral("expand_less"), 0xE5CE},
        {QStringLiteral("brightness_auto"), 0xE1AB},
        {QStringLiteral("light_mode"), 0xE518},
        {QStringLiteral("dark_mode"), 0xE51C},
        {QStringLiteral("search"), 0xE8B6},
        {QStringLiteral("home"), 0xE88A},
        {QStringLiteral("category"), 0xE574},
        {QStringLiteral("shopping_cart"), 0xE8CC},
        {QStringLiteral("remove_shopping_cart"), 0xE928},
        {QStringLiteral("shopping_bag"), 0xF1CC},
        {QStringLiteral("favorite"), 0xE87D},
        {QStringLiteral("favorite_border"), 0xE87E},
        {QStringLiteral("notifications"), 0xE7F4},
        {QStringLiteral("local_offer"), 0xE54E},
        {QStringLiteral("sell"), 0xF05B},
        {QStringLiteral("inbox"), 0xE156},
        {QStringLiteral("inventory_2"), 0xE1A1},
        {QStringLiteral("receipt_long"), 0xEF6E},
        // Orders and support.
        {QStringLiteral("gavel"), 0xE90E},
        {QStringLiteral("assignment_return"), 0xE860},
        {QStringLiteral("cancel"), 0xE5C9},
        {QStringLiteral("account_balance"), 0xE84F},
        {QStringLiteral("event"), 0xE878},
        {QStringLiteral("insert_drive_file"), 0xE24D},
        {QStringLiteral("call"), 0xE0B0},
        {QStringLiteral("add_comment"), 0xE266},
        {QStringLiteral("menu_book"), 0xEA19},
        {QStringLiteral("radio_button_checked"), 0xE837},
        {QStringLiteral("radio_button_unchecked"), 0xE836},
        {QStringLiteral("print"), 0xE8AD},
        {QStringLiteral("save_alt"), 0xE171},
        {QStringLiteral("picture_as_pdf"), 0xE415},
        {QStringLiteral("storefront"), 0xEA12},
        {QStringLiteral("add_location"), 0xE567},
        {QStringLiteral("hourglass_empty"), 0xE88B},
        {QStringLiteral("replay"), 0xE042},
        {QStringLiteral("schedule"), 0xE8B5},
        {QStringLiteral("timer"), 0xE425},
        {QStringLiteral("mail"), 0xE158},
        {QStringLiteral("phone"), 0xE0CD},
        {QStringLiteral("lock"), 0xE897},
        {QStringLiteral("lock_open"), 0xE898},
        {QStringLiteral("key"), 0xE73C},
        {QStringLiteral("edit"), 0xE3C9},
        {QStringLiteral("share"), 0xE80D},
        {QStringLiteral("content_copy"), 0xE14D},
        {QStringLiteral("open_in_new"), 0xE89E},
        {QStringLiteral("more_vert"), 0xE5D4},
        {QStringLiteral("tune"), 0xE429},
        {QStringLiteral("sort"), 0xE164},
        {QStringLiteral("filter_list"), 0xE152},
        {QStringLiteral("local_shipping"), 0xE558},
        {QStringLiteral("verified"), 0xEF76},
        {QStringLiteral("bolt"), 0xEA0B},
        {QStringLiteral("apps"), 0xE5C3},
        {QStringLiteral("grid_view"), 0xE9B0},
        {QStringLiteral("view_list"), 0xE8EF},
        {QStringLiteral("search_off"), 0xEA76},
        {QStringLiteral("folder"), 0xE2C7},
        {QStringLiteral("folder_off"), 0xEB83},
        {QStringLiteral("block"), 0xE14B},
        {QStringLiteral("account_circle"), 0xE853},
        {QStringLiteral("settings"), 0xE8B8},
        {QStringLiteral("help_outline"), 0xE8FD},
        {QStringLiteral("logout"), 0xE9BA},
        {QStringLiteral("wallet"), 0xF8FF},
        {QStringLiteral("payments"), 0xEF63},
        {QStringLiteral("credit_card"), 0xE870},
        {QStringLiteral("campaign"), 0xEF49},
        {QStringLiteral("discount"), 0xEBC9},
        {QStringLiteral("support_agent"), 0xF0E2},
        {QStringLiteral("chat_bubble_outline"), 0xE0CB},
        {QStringLiteral("dashboard"), 0xE871},
        {QStringLiteral("bar_chart"), 0xE26B},
        {QStringLiteral("functions"), 0xE24A},
        {QStringLiteral("money_off"), 0xE25C},
        {QStringLiteral("store"), 0xE8D1},
        {QStringLiteral("trending_up"), 0xE8E5},
        {QStringLiteral("trending_down"), 0xE8E3},
        {QStringLiteral("history"), 0xE889},
        {QStringLiteral("confirmation_number"), 0xE638},
        {QStringLiteral("bookmark_border"), 0xE867},
        {QStringLiteral("verified_user"), 0xE8E8},
        {QStringLiteral("zoom_in"), 0xE8FF},
        {QStringLiteral("library_add"), 0xE02E},
        {QStringLiteral("library_add_check"), 0xE9B7},
        {QStringLiteral("compare_arrows"), 0xE915},
        {QStringLiteral("remove_circle"), 0xE15C},
        {QStringLiteral("download"), 0xF090},
        {QStringLiteral("notifications_active"), 0xE7F7},
        {QStringLiteral("subject"), 0xE8D2},
        {QStringLiteral("list_alt"), 0xE0EE},
        {QStringLiteral("forum"), 0xE0BF},
        {QStringLiteral("rate_review"), 0xE560},
        {QStringLiteral("thumb_up"), 0xE8DC},
        {QStringLiteral("thumb_down"), 0xE8DB},
        {QStringLiteral("add_circle_outline"), 0xE148},
        {QStringLiteral("remove_circle_outline"), 0xE15D},
        {QStringLiteral("title"), 0xE264},
        {QStringLiteral("notes"), 0xE26C},
        {QStringLiteral("send"), 0xE163},
        {QStringLiteral("alternate_email"), 0xE0E6},
        {QStringLiteral("image_not_supported"), 0xF116},
        {QStringLiteral("add_shopping_cart"), 0xE854},
        {QStringLiteral("cleaning_services"), 0xF0FF},
        {QStringLiteral("attach_file"), 0xE226},
        {QStringLiteral("add_photo_alternate"), 0xE43E},
        {QStringLiteral("support_agent"), 0xF0E2},
        // Seller workspace.
        {QStringLiteral("receipt"), 0xE8B0},
        {QStringLiteral("inventory"), 0xE179},
        {QStringLiteral("space_dashboard"), 0xE66B},
        {QStringLiteral("account_balance_wallet"), 0xE850},
        {QStringLiteral("more_horiz"), 0xE5D3},
        {QStringLiteral("swap_horiz"), 0xE8D4},
        {QStringLiteral("assignment_return"), 0xE860},
        {QStringLiteral("question_answer"), 0xE8AF},
        {QStringLiteral("gavel"), 0xE90E},
        {QStringLiteral("beach_access"), 0xEB3E},
        {QStringLiteral("group"), 0xE7EF},
        {QStringLiteral("badge"), 0xEA67},
        {QStringLiteral("add_box"), 0xE146},
        {QStringLiteral("import_export"), 0xE0C3},
        {QStringLiteral("workspace_premium"), 0xE7AF},
        {QStringLiteral("photo_library"), 0xE413},
        {QStringLiteral("warehouse"), 0xEBB8},
        {QStringLiteral("point_of_sale"), 0xF17E},
        {QStringLiteral("reviews"), 0xF054},
        {QStringLiteral("summarize"), 0xF071},
        {QStringLiteral("percent"), 0xEB58},
        {QStringLiteral("request_quote"), 0xF1B6},
        {QStringLiteral("insights"), 0xF092},
        {QStringLiteral("loyalty"), 0xE89A},
        {QStringLiteral("edit_note"), 0xE745},
        {QStringLiteral("manage_accounts"), 0xF02E},
        {QStringLiteral("api"), 0xF1B7},
        {QStringLiteral("webhook"), 0xEB92},
        {QStringLiteral("security"), 0xE32A},
        {QStringLiteral("info_outline"), 0xE88F},
        {QStringLiteral("done_all"), 0xE877},
        {QStringLiteral("filter_alt"), 0xEF4F},
        {QStringLiteral("filter_alt_off"), 0xEB32},
        {QStringLiteral("reply"), 0xE15E},
        {QStringLiteral("qr_code_scanner"), 0xF206},
        {QStringLiteral("flash_on"), 0xE3E7},
        {QStringLiteral("flash_off"), 0xE3E6},
        {QStringLiteral("flip_camera_android"), 0xEA37},
        {QStringLiteral("timer_off"), 0xE426},
        {QStringLiteral("archive"), 0xE149},
        {QStringLiteral("unarchive"), 0xE169},
        {QStringLiteral("link"), 0xE157},
        {QStringLiteral("timeline"), 0xE922},
        {QStringLiteral("code"), 0xE86F},
        {QStringLiteral("keyboard"), 0xE312},
        {QStringLiteral("no_photography"), 0xF1A8},
        {QStringLiteral("sticky_note_2"), 0xF1FC},
        // The shop's onboarding.
        {QStringLiteral("business"), 0xE0AF},
        {QStringLiteral("pause_circle_filled"), 0xE035},
        {QStringLiteral("description"), 0xE873},
        {QStringLiteral("file_upload"), 0xE2C6},
        {QStringLiteral("save"), 0xE161},
        {QStringLiteral("arrow_drop_down"), 0xE5C5},
        // The product editor.
        {QStringLiteral("playlist_add"), 0xE03B},
        {QStringLiteral("undo"), 0xE166},
        {QStringLiteral("style"), 0xE41D},
        {QStringLiteral("auto_awesome_motion"), 0xE661},
        // Invitations, webhooks and marketing.
        {QStringLiteral("link_off"), 0xE16F},
        {QStringLiteral("switch_account"), 0xE9ED},
        {QStringLiteral("app_registration"), 0xEF40},
        {QStringLiteral("autorenew"), 0xE863},
        {QStringLiteral("outbox"), 0xEF5F},
        {QStringLiteral("celebration"), 0xEA65},
        {QStringLiteral("ads_click"), 0xE762},
        {QStringLiteral("label"), 0xE892},
        {QStringLiteral("vertical_align_top"), 0xE25A},
    };
    // The iterator tells a missing name apart from a stored code; value() would give 0 for it, and
    // the result would be a string holding a null character instead of an empty one.
    const auto it = table.constFind(name);
    if (it == table.constEnd())
        return {};
    return QString(QChar(it.value()));
}

// Gives the icon that points the other way, for layouts that swap left and right. An empty string
// means the icon has no counterpart and the caller should stay with the name it has.
QString Icons::twinOf(const QString &name)
{
    // Each pair is entered in both directions, so looking up a twin's twin leads back to the first
    // name: "arrow_back" gives "arrow_forward", which gives "arrow_back". A new pair needs both
    // entries as well.
    static const QHash<QString, QString> twins = {
        {QStringLiteral("chevron_left"), QStringLiteral("chevron_right")},
        {QStringLiteral("chevron_right"), QStringLiteral("chevron_left")},
        {QStringLiteral("arrow_back"), QStringLiteral("arrow_forward")},
        {QStringLiteral("arrow_forward"), QStringLiteral("arrow_back")},
    };
    return twins.value(name);
}

IconGlyph::IconGlyph(QQuickItem *parent) : DrawnItem(parent)
{
    // Done on construction because paint refers to the font by family name alone, and Qt would
    // quietly substitute another font for a family it does not know.
    Theme::ensureIconFont();
}

void IconGlyph::setName(const QString &name)
{
    // Setting the same name again sends no signal and causes no repaint, which also stops bindings
    // that feed back into each other.
    if (m_name == name)
        return;
    m_name = name;
    // The signal follows the assignment, so a handler that reads the property sees the new value.
    // It is the same signal for the five setters and does not tell which of them ran.
    emit glyphChanged();
    update();
}

void IconGlyph::setColor(const QColor &color)
{
    // QColor compares the colour model too, so the same shade given once as RGB and once as HSV
    // counts as a change and costs one extra repaint.
    if (m_color == color)
        return;
    m_color = color;
    emit glyphChanged();
    update();
}

void IconGlyph::setPixelSize(qreal size)
{
    // The comparison is relative, about one part in 10^12: 24 and 24.000000000001 count as equal,
    // so rounding noise from a scaled binding causes no repaint, while 24 to 24.5 does.
    if (qFuzzyCompare(m_pixelSize, size))
        return;
    // The size is stored as given, even when zero or negative; paint rounds it and raises it to a
    // usable value.
    m_pixelSize = size;
    emit glyphChanged();
    update();
}

void IconGlyph::setMirrored(bool mirrored)
{
    if (m_mirrored == mirrored)
        return;
    // Flips the drawing alone. The name stays the same, so this is separate from choosing another
    // icon through Icons::twinOf, and using both on one arrow would cancel out.
    m_mirrored = mirrored;
    emit glyphChanged();
    update();
}

void IconGlyph::setOutlined(bool outlined)
{
    if (m_outlined == outlined)
        return;
    // Changes the font family used by paint. The character stays the same, so both families must
    // hold the icon at the same code.
    m_outlined = outlined;
    emit glyphChanged();
    update();
}

void IconGlyph::paint(QPainter *painter)
{
    const QString glyph = Icons::glyphOf(m_name);
    // An item that has not been given a size yet has nothing to draw into, and an unknown name
    // gives no character.
    if (glyph.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QFont font(m_outlined ? Theme::outlinedIconFamily() : Theme::iconFamily());
    // QFont takes whole pixel sizes above 0. A size of 23.5 becomes 24, while 0.3 rounds to 0 and
    // is raised to 1.
    font.setPixelSize(qMax(1, qRound(m_pixelSize)));
    font.setStyleStrategy(QFont::PreferAntialias);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::Antialiasing);
    // The direction is fixed here and again in the text option, so that a right-to-left
    // application does not affect how the character is laid out. Turning an icon round is left to
    // m_mirrored.
    painter->setLayoutDirection(Qt::LeftToRight);
    painter->setFont(font);
    // Text is drawn with the pen, so the icon's colour goes here and not into the brush.
    painter->setPen(m_color);
    if (m_mirrored) {
        // The shift must come before the flip. Together they send x to width - x, so in an item 24
        // wide the point 6 lands on 18. With the two calls swapped it would land on -30, outside
        // the item.
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    QTextOption option(Qt::AlignCenter);
    option.setTextDirection(Qt::LeftToRight);
    // The rectangle is the whole item, while the size of the character comes from the font. A 24
    // pixel icon in a 40 by 40 item is therefore centred with space around it, not stretched.
    // Centring also keeps a mirrored icon in place, because the flip is about the middle of the
    // same rectangle.
    painter->drawText(QRectF(0, 0, width(), height()), glyph, option);
}
