#pragma once
// The product editor's rules that need no screen: the change-only update body, the
// description's HTML as plain text, the statuses the seller may choose and the two
// save buttons, the blank form, restoring a draft over a loaded product, and the
// texts the steps show for brand, tags, further categories and stock.
#include "core/api/json.h"
#include "features/seller/products/models/sp_form_options.h"
#include "features/seller/products/models/sp_product_form.h"

#include <QString>
#include <QStringList>

// The keys of `request` whose JSON text differs from the baseline's (a missing key is
// null), in the request's order; "stock_base" beside a changed "stock" when the request
// has one; "status" always. Keys only in the baseline are not sent.
JsonValue diffRequest(const JsonValue &baseline, const JsonValue &request);

// The server's HTML description as plain text: line breaks, paragraphs as blank lines,
// list items as "• " lines, tags dropped, the common entities replaced, trimmed.
QString htmlToPlainText(const QString &html);

// The status keys the seller may choose: the options' for a new product; the form's
// allowed statuses for a saved one (the options' when it has none).
QStringList allowedKeys(const SpFormOptions &options, const SpProductForm &form);
// The status a save asks for, as allowed: unchanged when the list is empty or holds it;
// else "draft" when allowed; else the form's current status.
QString allowedStatus(const QString &requested, const QStringList &allowed, const QString &current);

struct EditorPrimary {
    QString label;
    QString status;
};
// The primary save button. `baselineStatus`: the status of the body as loaded.
EditorPrimary primaryAction(const SpFormOptions &options, const SpProductForm &form, const QString &baselineStatus);
// "ذخیره پیش‌نویس" for a draft, else "ذخیره".
QString secondaryLabel(const SpProductForm &form);

// A new product's form: "draft" when the options allow it (or list nothing), else their
// first status; the options' statuses allowed; the description edited as text.
SpProductForm blankForm(const SpFormOptions &options);
// The form of a stored draft over the form as loaded: a saved product keeps what the
// server holds (identity, labels, permissions, stock figures, warehouse); a new one
// gets the options' statuses. Variant choices are filled in.
SpProductForm restoredForm(const JsonValue &draftForm, const SpProductForm &loaded, const SpFormOptions &options);
// A draft's step index clamped to a list of `count` steps.
int clampedStepIndex(int index, int count);

// Display values.
QString brandText(const SpProductForm &form, const SpFormOptions &options);
QString tagsText(const SpProductForm &form, const SpFormOptions &options);
QString extraCategoriesText(const SpProductForm &form, const SpFormOptions &options);
QString stockHelpText(const SpProductForm &form, const SpFormOptions &options);
// A scanned or typed code: trimmed, Persian and Arabic-Indic digits made Latin.
QString cleanCode(const QString &code);

// The shipping and search-engine steps.
// The line under the preparation time: "خالی = پیش‌فرض غرفه (۰ تا N روز)" with the
// options' maximum in Persian digits.
QString preparationHelpText(const SpFormOptions &options);
// The statuses the search-engine step offers: a saved product's own allowed statuses
// when the server sent some; else the options'; else draft and pending.
QList<SpStatusOption> seoStatusOptions(const SpFormOptions &options, const SpProductForm &form);
// User-perceived characters (grapheme clusters), the unit of the description's limit.
int graphemeCount(const QString &text);
// The count under the search-engine description: "N از ۳۲۰ نویسه" in Persian digits.
QString metaDescriptionCountText(const QString &text);
// The note that content changes go back to review: for a product that needs review,
// or a seller without automatic approval.
bool seoReviewNoteShown(const SpFormOptions &options, const SpProductForm &form);
// A suggestion field's menu entries: the given texts, blanks and repeats left out.
QStringList suggestionEntries(const QStringList &suggestions);
