// The sandbox is a program of its own: its names never meet the app's.
struct GlobalCard {};
