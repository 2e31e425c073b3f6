#pragma once

namespace velmora::store {

// A hook through which a test makes a database command's statement fail as SQLite itself would
// fail it (disk full, locked past the busy time-out, an I/O error). The program never installs
// one; with none installed a command pays one atomic load.
class StatementFaults {
  public:
    virtual ~StatementFaults() = default;

    // Called before each statement that an execute or a select runs. A SQLite result code makes
    // that statement fail with it, without running; 0 lets it run.
    virtual int beforeStatement() = 0;
};

// Installs `faults` for every store of the process, or removes it with nullptr. The caller keeps
// it alive while installed and removes it only when no command is running.
void installStatementFaults(StatementFaults* faults);
StatementFaults* installedStatementFaults();

}  // namespace velmora::store
