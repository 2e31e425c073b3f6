#include "ui/service/acces_casa.h"

#include "domain/casa/sesiune_casa.h"
#include "domain/drepturi.h"

namespace velmora {

AccesCasa::AccesCasa(Executor& executor) : lane_(executor.newLane()) {}

AccesCasa::~AccesCasa() = default;

void AccesCasa::incarca() {
    runOn<bool>(*lane_, &sesiuniCasaPornite, [this](Outcome<bool> citit) {
        // A failed read offers nothing: the tables screen shows the database's loss itself.
        pornite_ = citit.ok() && *citit.value;
        if (laSchimbare_) {
            laSchimbare_();
        }
    });
}

bool AccesCasa::vizibil() const {
    return pornite_ && areDrept(drept::kSesiuneCasa);
}

}  // namespace velmora
