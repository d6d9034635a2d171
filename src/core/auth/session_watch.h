#pragma once
#include <QObject>
#include <functional>

class Scope;

// How the customer's kept state (cart, wishlist) follows the session: whether a
// user is signed in now, and a call whenever the session's status changes (and on
// nothing else of the session, such as a reloaded profile).
bool isSignedIn(Scope &scope);
// Calls `onChange` after every change of the status while `context` lives.
void onSessionStatusChange(Scope &scope, QObject *context, std::function<void()> onChange);
