/*
 * Ties a step to its editor and repeats the editor's change signal as the step's own, so a view
 * bound to the step follows whichever editor is set.
 */
#include "features/seller/products/editor/steps/editor_step_body.h"

EditorStepBody::EditorStepBody(QObject *parent) : QObject(parent) {}

void EditorStepBody::setEditor(ProductEditorView *editor)
{
    if (editor == m_editor)
        return;
    // The old link goes first, or changes of the previous editor would still make this step's view
    // read again.
    if (m_editorConnection)
        disconnect(m_editorConnection);
    m_editor = editor;
    if (editor)
        m_editorConnection = connect(editor, &ProductEditorView::changed, this, &EditorStepBody::changed);
    emit editorChanged();
    emit changed();
}

QQuickItem *EditorStepBody::page() const
{
    return m_editor ? m_editor->page() : nullptr;
}
