#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace velmora {

// One form of a panel: what it holds while open, a version that grows whenever the panel opens,
// replaces or closes it, and the version whose save is on its way. The view rebuilds the form only
// when the version moves, never while the user types.
template <typename F>
class FormularPanou {
  public:
    bool deschis() const { return formular_.has_value(); }
    // What the form holds as typed; none while it is closed.
    const std::optional<F>& continut() const { return formular_; }
    F& operator*() { return *formular_; }
    const F& operator*() const { return *formular_; }
    F* operator->() { return &*formular_; }
    const F* operator->() const { return &*formular_; }

    std::uint64_t versiune() const { return versiune_; }

    // This very form is being written: a second tap on its button would write it twice.
    bool seSalveaza() const { return salvata_ == versiune_; }
    // A save of this form is on its way, whatever was done to the form since.
    bool salvareInCurs() const { return salvata_.has_value(); }
    // Open, and not already being written.
    bool poateSalva() const { return deschis() && !seSalveaza(); }

    // Opens the form, or replaces the one open.
    void deschide(F formular) {
        formular_ = std::move(formular);
        ++versiune_;
    }
    // Closes the form; false when it was not open.
    bool inchide() {
        if (!formular_) {
            return false;
        }
        formular_.reset();
        ++versiune_;
        return true;
    }
    // The panel itself changed what the fields show (a row added), so the view redraws them.
    void schimbat() { ++versiune_; }

    // Marks the form as being written and gives the version that is.
    std::uint64_t incepeSalvarea() {
        salvata_ = versiune_;
        return versiune_;
    }
    // The write of that version has answered.
    void incheieSalvarea(std::uint64_t versiune) {
        if (salvata_ == versiune) {
            salvata_.reset();
        }
    }

  private:
    std::optional<F> formular_;
    std::uint64_t versiune_ = 0;
    std::optional<std::uint64_t> salvata_;
};

}  // namespace velmora
