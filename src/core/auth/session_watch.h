#pragma once
#include <QObject>
#include <functional>

class Scope;

// How the customer's kept state (cart, wishlist) follows the session: whether a
// user is signed in now, and a call whenever the session's status changes (and on
// nothing else of the session).
bool isSignedIn(Scope &scope);
// The status as a number: 0 unknown, 1 guest, 2 authenticated.
int sessionStatus(Scope &scope);
// Calls `onChange` after every change of the status while `context` lives.
void onSessionStatusChange(Scope &scope, QObject *context, std::function<void()> onChange);
