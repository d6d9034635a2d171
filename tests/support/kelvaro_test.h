#pragma once
// Registration of Qt Test classes into one executable per area.
#include "test_metatypes.h"

#include <QtTest/QtTest>
#include <functional>
#include <vector>

namespace kelvaro_test {
struct Entry {
    const char *name;
    std::function<QObject *()> make;
};
std::vector<Entry> &registry();
struct Registrar {
    Registrar(const char *name, std::function<QObject *()> make)
    {
        registry().push_back({name, std::move(make)});
    }
};
} // namespace kelvaro_test

#define KELVARO_TEST(Class) \
    static kelvaro_test::Registrar kelvaroTestRegistrar_##Class(#Class, [] { return new Class; });
