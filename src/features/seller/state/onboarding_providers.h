#pragma once
// The holders of the shop's onboarding: the shop request's status, the seller terms
// and the identity documents with the bank account. Each lives while a view watches
// it and fetches when first watched; a reload keeps the shown value until the new
// one (or the failure) arrives.
#include "core/async/async_value.h"
#include "features/seller/models/seller_onboarding.h"

#include <QCoroTask>
#include <QPointer>
#include <memory>

class Scope;
class SellerRepository;

class SellerStatusController : public AsyncValue<SellerStatusInfo> {
public:
    using AsyncValue<SellerStatusInfo>::AsyncValue;
};

class SellerTermsController : public AsyncValue<SellerTerms> {
public:
    SellerTermsController(QPointer<SellerRepository> repository, QObject *parent = nullptr);

    // Accepts the version held now (none while the terms are loading or failed),
    // then fetches the terms again. A refused acceptance is thrown to the caller and
    // leaves the terms as they were.
    QCoro::Task<void> accept();

private:
    QPointer<SellerRepository> m_repository;
};

// The documents, their types and the bank account's remarks.
class KycController : public StateHolder<Loadable<KycState>> {
public:
    KycController(QPointer<SellerRepository> repository, QObject *parent = nullptr);

    // Fetches anew; an action still under way then leaves the new value alone.
    void reload();
    const std::optional<KycState> &value() const { return state().value(); }

    // Marks the state uploading, sends the document and puts it first; a failure
    // clears the mark and is thrown to the caller.
    QCoro::Task<void> upload(QString type, QString path, QString note);
    // Removes the document once the server agreed; a failure changes nothing.
    QCoro::Task<void> remove(qint64 id);
    // Saves the bank account and takes the documents, types and remarks of the answer.
    QCoro::Task<void> saveBank(QString accountHolder, QString cardNumber, QString iban);

private:
    static QCoro::Task<void> load(QPointer<KycController> self, quint64 number);
    // The value to change: the current one, else the empty state.
    KycState current() const;
    void publish(KycState next);

    QPointer<SellerRepository> m_repository;
    Generation m_generation;
};

std::shared_ptr<SellerStatusController> sellerStatusProvider(Scope &scope);
std::shared_ptr<SellerTermsController> sellerTermsProvider(Scope &scope);
std::shared_ptr<KycController> kycProvider(Scope &scope);

// Reloads a holder in place when a view still holds it; nothing otherwise.
void reloadSellerStatus(Scope &scope);
void reloadSellerTerms(Scope &scope);
