// A data file kept aside while the register sends its replacement, so that a receive that fails,
// delivers half a file or is killed never costs the user the file the data folder held.
//
// The kept copy lies beside the file as its name + ".bak". It goes only once a whole new file has
// arrived; every other end of the receive puts it back, and so does the next start after a kill.
#pragma once

#include <functional>
#include <string>

namespace tavolex {

inline constexpr char kKeptCopySuffix[] = ".bak";

// Empty when the file at path is a whole programming file (at least 5656 bytes); else what is wrong.
std::string whole_prg_mode_problem(const std::string& path);
// Empty when the file at path is a whole PLU file: a count of at most 3000 and at least
// 802 + 44 x count bytes (802 bytes with count 0: a register without PLUs); else what is wrong.
std::string whole_plu_problem(const std::string& path);

class FileAside {
public:
    using WholeCheck = std::function<std::string(const std::string& path)>;

    // Sets folder + name aside (a kept copy left by an earlier receive is put back first). When it
    // cannot, the file is left where it is, ready() is false and error() says why: the receive must
    // not start.
    FileAside(const std::string& folder, const std::string& name, WholeCheck whole);
    // Not taken: the kept copy comes back over whatever the receive left; without one, what the
    // receive left goes, so the folder is as it was before.
    ~FileAside();
    FileAside(const FileAside&) = delete;
    FileAside& operator=(const FileAside&) = delete;

    bool ready() const { return state_ != State::NotSetAside; }
    const std::string& error() const { return error_; }

    // After a receive that reported success: empty when a whole new file has arrived, else what is
    // wrong with it (the destructor then puts the kept copy back).
    std::string received_problem() const;
    // Keeps the received file, once received_problem() has found nothing wrong: the kept copy goes.
    // A file not taken (refused though whole) goes at the destructor, and the kept copy comes back.
    void take();

private:
    enum class State { NotSetAside, Kept, NoneBefore, Taken };
    std::string file_, kept_, error_;
    WholeCheck whole_;
    State state_ = State::NotSetAside;
};

// Puts back the kept copy of folder + name, replacing the file beside it (which can only be what
// an unfinished receive left), with one log line. True when no kept copy is left.
bool put_back_kept_copy(const std::string& folder, const std::string& name);

// Whether a kept copy of the programming or the PLU file lies in the data folder.
bool kept_files_found();

// At start: the kept copies of the programming and the PLU file in the data folder are put back.
void put_back_kept_files();

}  // namespace tavolex
