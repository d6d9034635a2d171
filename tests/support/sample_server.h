#pragma once
// The substitute server with the whole sample marketplace on loopback, and the API
// origin of every client made while it lives pointed at it. One per test function
// where a test counts the requests it caused; the origin is restored afterwards.
#include "env_guard.h"
#include "sandbox_server.h"

struct SampleServer {
    SampleServer()
    {
        installSampleRoutes(server);
        listening = server.listen();
        origin.set("KELVARO_API_ORIGIN", server.origin().toUtf8());
    }

    SandboxServer server;
    bool listening = false;
    EnvGuard origin;
};
