#pragma once
#include <QObject>
#include <functional>
#include <vector>

namespace testing_support {

// Test classes of one test executable register here; the shared main() runs them all, or those
// of one area when several areas share the executable. `file` is the registering source's path,
// which names the class's area.
struct TestEntry {
    const char* name;
    const char* file;
    std::function<QObject*()> make;
};

std::vector<TestEntry>& testRegistry();

struct TestRegistrar {
    TestRegistrar(const char* name, const char* file, std::function<QObject*()> make) {
        testRegistry().push_back({name, file, std::move(make)});
    }
};

}  // namespace testing_support

// REGISTER_TEST(MyTest): adds the QtTest class to this area's executable.
#define REGISTER_TEST(Class) \
    static ::testing_support::TestRegistrar registrar_##Class(#Class, __FILE__, [] { return new Class; })
