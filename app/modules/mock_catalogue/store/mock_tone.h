#pragma once

// The colour roles the catalogue's stores name; the views turn them into theme colours.
enum class MockTone { muted, accent, success, warning, danger };
