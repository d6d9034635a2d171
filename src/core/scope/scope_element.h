#pragma once
#include <QObject>
#include <QQmlParserStatus>

class Scope;

// Base of the small QML elements through which views watch auto-disposed or keyed
// state holders: the element finds its engine's scope once it is complete, and its
// lifetime is the watch (e.g. `ProductPage { slug: "abc" }`).
class ScopeElement : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit ScopeElement(QObject *parent = nullptr);

    Scope *scope() const { return m_scope; }
    bool isReady() const { return m_scope != nullptr; }

    void classBegin() override {}
    void componentComplete() override;

protected:
    // Called once, when the element is complete and its scope is known.
    virtual void attached(Scope &scope) = 0;
    // For elements made in C++ (tests): attach to a scope directly.
    void attachTo(Scope *scope);

private:
    Scope *m_scope = nullptr;
};
