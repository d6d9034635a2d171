#pragma once
// The product editor's steps and its one error map. Errors come from the editor's own
// check before a save and from the server's per-field answer after one; both are held
// by field key, the keys of the save body ("price_toman"), with dotted paths and
// zero-based row indexes for rows ("variants.2.compare_price_toman").
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct SpFormOptions;
struct SpProductForm;

enum class EditorStep { main, pricing, images, specs, shipping, digital, seo };

// "main", "pricing", ...
QString stepName(EditorStep step);
std::optional<EditorStep> stepFromName(const QString &name);
// The Persian label of the header chips and the navigation row.
QString stepLabel(EditorStep step);
// The product's steps in order: main, pricing, images, specs, shipping, then digital
// when the options allow digital uploads or the form is digital, then seo.
QList<EditorStep> stepsFor(const SpFormOptions &options, const SpProductForm &form);
// The step that shows a key, by the key's first segment; main for names it does not know.
EditorStep stepForField(const QString &key);
// Whether a step view shows the key under a field of its own (else the step's summary
// box lists it).
bool isShownField(const QString &key);

// Field key -> messages, in the order the keys were first filed. Immutable for its
// users: every query leaves it as it is, `without` makes a copy.
class EditorErrors {
public:
    EditorErrors() = default;
    // The server's per-field errors as they come.
    static EditorErrors fromFields(const QMap<QString, QStringList> &fields);

    bool isEmpty() const { return m_entries.isEmpty(); }
    QStringList keys() const;
    // The first message of exactly this key; none when missing or empty.
    std::optional<QString> of(const QString &key) const;
    // The distinct messages of the key and of every key below it (the key and "."),
    // in map order, one per line; none when there are none.
    std::optional<QString> under(const QString &prefix) const;
    bool stepHas(EditorStep step) const;
    // The first step of the list that has errors.
    std::optional<EditorStep> firstFailing(const QList<EditorStep> &steps) const;
    // A copy without the key and the keys below it.
    EditorErrors without(const QString &prefix) const;
    // The distinct messages of the step's keys that no field of the step shows.
    QStringList summaryFor(EditorStep step) const;

    // Files a message under a key (the key's list made on first use).
    void add(const QString &key, const QString &message);

private:
    static bool isUnder(const QString &key, const QString &prefix);
    QList<std::pair<QString, QStringList>> m_entries;
};

// The editor's own check before a save.
EditorErrors validateLocally(const SpProductForm &form);
