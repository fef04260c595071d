// Compiles the core tests' precompiled header; holds nothing of its own.
