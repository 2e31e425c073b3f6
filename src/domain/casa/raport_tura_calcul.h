#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>

#include "domain/baza_sql.h"
#include "printing/raport_tura.h"

namespace velmora {

// The figures of drawer session `sesiuneId` as they stand now, for a report of kind `tip` ('X'
// or 'Z') numbered `numar`: everything from the session's journal of movements and from the
// payments it holds; the pieces taken back and the open orders are the restaurant's over the
// session's period. Throws HostError.
RaportTura calculeazaRaportTura(const BazaSql& db, std::int64_t sesiuneId, char tip,
                                std::int64_t numar);

// The report as kept in rapoarte_tura.continut, and back.
nlohmann::json jsonRaportTura(const RaportTura& raport);
RaportTura raportTuraDinJson(const nlohmann::json& json);

}  // namespace velmora
