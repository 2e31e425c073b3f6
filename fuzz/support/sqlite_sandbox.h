#pragma once

namespace velmora::fuzz {

// Keeps arbitrary SQL from reaching outside its database or running for ever. Once installed,
// every SQLite connection the process opens may attach no other database (so neither ATTACH nor
// VACUUM INTO can create files elsewhere), may not move SQLite's own directories, holds no text
// or blob over 100 kB, and stops a statement with "interrupted" once the current input has used
// its share of work.
class SqliteSandbox {
  public:
    // Registers the limits for every connection opened from now on; idempotent.
    static void install();
    // Gives the next input a fresh share of work.
    static void startInput();
};

}  // namespace velmora::fuzz
