#pragma once
// What every step body of the product editor shares: the editor it works on, the
// signal that has its view read it again (at every change of the editor) and the page
// its sheets and toasts stand over.
#include "features/seller/products/editor/product_editor_view.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class EditorStepBody : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(ProductEditorView *editor READ editor WRITE setEditor NOTIFY editorChanged)
public:
    explicit EditorStepBody(QObject *parent = nullptr);

    ProductEditorView *editor() const { return m_editor; }
    void setEditor(ProductEditorView *editor);

signals:
    void editorChanged();
    void changed();

protected:
    QQuickItem *page() const;

    QPointer<ProductEditorView> m_editor;

private:
    QMetaObject::Connection m_editorConnection;
};
