#pragma once

#include <optional>
#include <string>

#include "domain/comenzi/bon_fiscal.h"
#include "domain/comenzi/incasare.h"

namespace velmora {

// Where something being cashed stands before and during a payment attempt.
struct StareBon {
    // "deschisa" while it takes a payment, "inchisa" once paid; anything else takes none.
    std::string status;
    std::optional<std::string> modBon;   // the method recorded with its receipt, if any
    std::optional<std::string> numeBon;  // its receipt file's name, once chosen
};

// What one receipt is written for and closed with: a whole order, or one part of a divided bill.
// The payment procedure (procedura_bon.h) drives it so that the receipt is written once, whatever
// the interruptions and terminals; each target says only how its state is read and changed. Every
// call throws HostError with the database's message.
class TintaBon {
  public:
    virtual ~TintaBon() = default;

    virtual StareBon stare() const = 0;
    // A name for its receipt file, drawn now.
    virtual std::string numeNou() const = 0;
    // Records the receipt's method and name in one guarded step, which also fixes what the
    // receipt lists; false when refused (nothing to cash, or already recorded by another attempt).
    virtual bool rezerva(const std::string& metoda, const std::string& numeBon) const = 0;
    // Takes back a record this attempt made and could not write the file for.
    virtual void retrage(const std::string& metoda) const = 0;
    // The receipt as it is to be written now, from what is stored.
    virtual BonFiscal bon(const std::string& metoda) const = 0;
    // Closes it, deducts its stock and writes its payments, in one transaction; false when this
    // call closed nothing.
    virtual bool inchide(const std::string& metoda,
                         const std::optional<std::string>& confirmare) const = 0;
    // The answer when it is still open but neither recording nor closing took: why it has
    // nothing to cash (an empty answer: no line left).
    virtual Incasare faraPlata() const = 0;
    // What a person is told when it turns out paid already.
    virtual const char* textDejaIncasata() const { return kComandaDejaIncasata; }
};

}  // namespace velmora
