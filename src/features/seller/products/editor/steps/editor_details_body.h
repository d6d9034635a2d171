#pragma once
// The details step's state for its view: the detail groups with their lines,
// the attribute values customers filter by (the category's required attributes still
// missing, one card per attribute on the form), and the box contents, each with the
// server's messages of a refused save. It keeps nothing of its own: everything is read
// from the editor's form, options and errors, and every change goes through the
// editor's edit. Made by the step's QML, one per shown step; a picker that comes back
// after the step went changes nothing.
//
//   EditorDetailsBody { id: body; editor: root.editor }
//   // body.groups, body.missing, body.filters, body.boxContents; body.addGroup()
//
// The server's messages of a refused save name places in the save body, which leaves
// blank groups, lines, placeholders and box lines out; each is shown under the entry
// that took that place.
//
// The views' repeaters take the key lists (groupUids, a group's lineUids, filterIds, a
// card's chipIds) as models: they stay equal while only texts change, so a field being
// typed in keeps its place and focus.
#include "features/seller/products/editor/steps/editor_step_body.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class EditorDetailsBody : public EditorStepBody {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList groupUids READ groupUids NOTIFY changed)
    // [{uid, index, title, titleError, lineUids, lines: [{uid, index, label, value,
    // labelError, valueError}]}]
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)
    // The first message of "specs".
    Q_PROPERTY(QString specsError READ specsError NOTIFY changed)
    // The required attributes not on the form: [{id, label ("name *")}].
    Q_PROPERTY(QVariantList missing READ missing NOTIFY changed)
    Q_PROPERTY(QString missingTitle READ missingTitle CONSTANT)
    Q_PROPERTY(QVariantList filterIds READ filterIds NOTIFY changed)
    // One per attribute on the form, in order: [{id, title, required, chipIds, chips:
    // [{id, label, selected}] (empty with free text), freeText, textLabel, text, error}]
    Q_PROPERTY(QVariantList filters READ filters NOTIFY changed)
    // The first message of "attribute_values".
    Q_PROPERTY(QString filtersError READ filtersError NOTIFY changed)
    Q_PROPERTY(QStringList boxContents READ boxContents NOTIFY changed)
    // The first message of "box_contents.{i}" for each line, i its place in the save
    // body (empty for none).
    Q_PROPERTY(QStringList boxErrors READ boxErrors NOTIFY changed)
    // The first message of "box_contents".
    Q_PROPERTY(QString boxError READ boxError NOTIFY changed)

public:
    static constexpr int boxContentsMax = 20;

    explicit EditorDetailsBody(QObject *parent = nullptr);
    ~EditorDetailsBody() override;

    QStringList groupUids() const;
    QVariantList groups() const;
    QString specsError() const;
    QVariantList missing() const;
    QString missingTitle() const;
    QVariantList filterIds() const;
    QVariantList filters() const;
    QString filtersError() const;
    QStringList boxContents() const;
    QStringList boxErrors() const;
    QString boxError() const;

    // A group with an empty title and one empty line.
    Q_INVOKABLE void addGroup();
    Q_INVOKABLE void removeGroup(const QString &uid);
    Q_INVOKABLE void setGroupTitle(const QString &uid, const QString &text);
    Q_INVOKABLE void addLine(const QString &groupUid);
    Q_INVOKABLE void removeLine(const QString &groupUid, const QString &lineUid);
    // key: "label" or "value".
    Q_INVOKABLE void setLineText(const QString &groupUid, const QString &lineUid, const QString &key, const QString &text);
    // The search picker of the attributes not on the form.
    Q_INVOKABLE void addFilterAttribute();
    // A required attribute's chip: its card is added.
    Q_INVOKABLE void addRequired(int attributeId);
    Q_INVOKABLE void removeFilterAttribute(int attributeId);
    // Selects the value, or deselects it when selected.
    Q_INVOKABLE void toggleFilterValue(int attributeId, int valueId);
    Q_INVOKABLE void setFilterText(int attributeId, const QString &text);
    Q_INVOKABLE void setBoxLine(int index, const QString &text);
    // Nothing at the limit of 20 lines.
    Q_INVOKABLE void addBoxLine();
    Q_INVOKABLE void removeBoxLine(int index);

    // For C++ callers and tests.
    QCoro::Task<void> addFilterAttributeTask();

private:
    // Changes the form through the editor (an edit); nothing before it has loaded.
    void edit(const std::function<void(SpProductForm &)> &change);
    QString errorOf(const QString &key) const;

    bool m_picking = false;
};
