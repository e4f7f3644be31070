// A shared library that is not a feature module: it loads, but exports no module entry point.
extern "C" int module_loading_fixture_value() { return 42; }
