#pragma once

namespace velmora::store {

// A hook through which a test makes a database command's statement fail as SQLite itself would
// fail it (disk full, locked past the busy time-out, an I/O error), or loses a PostgreSQL
// statement's answer. The program never installs one; with none installed a statement pays one
// atomic load.
class StatementFaults {
  public:
    virtual ~StatementFaults() = default;

    // Called before each statement that an execute or a select runs. A SQLite result code makes
    // that statement fail with it, without running; 0 lets it run.
    virtual int beforeStatement() = 0;

    // Called after each statement that an execute or a select runs on a PostgreSQL connection,
    // once the server has answered it. True loses that answer: the connection breaks as when the
    // server restarts between a commit and its answer, and the command fails as it then would.
    virtual bool loseAnswer() { return false; }
};

// Installs `faults` for every store of the process, or removes it with nullptr. The caller keeps
// it alive while installed and removes it only when no command is running.
void installStatementFaults(StatementFaults* faults);
StatementFaults* installedStatementFaults();

}  // namespace velmora::store
