#pragma once
#include <QObject>
#include <functional>
#include <vector>

namespace testing_support {

// Test classes of one area executable register here; the shared main() runs them all.
struct TestEntry {
    const char* name;
    std::function<QObject*()> make;
};

std::vector<TestEntry>& testRegistry();

struct TestRegistrar {
    TestRegistrar(const char* name, std::function<QObject*()> make) {
        testRegistry().push_back({name, std::move(make)});
    }
};

}  // namespace testing_support

// REGISTER_TEST(MyTest): adds the QtTest class to this area's executable.
#define REGISTER_TEST(Class) \
    static ::testing_support::TestRegistrar registrar_##Class(#Class, [] { return new Class; })
