// The route context of a symbol's steering row, read through the code
// vocabulary.
#include <stdexcept>

#include "cad/symbol_figures.h"

namespace sayanami::symbols {

void ReadSymbolContext(SymbolCall& call) {
  (void)call;
  throw std::logic_error("symbol context not yet available");
}

int32_t SymbolRowCodeClass(SymbolCall& call, int32_t cls) {
  (void)call;
  (void)cls;
  throw std::logic_error("code classes not yet available");
}

}  // namespace sayanami::symbols
