// Baskets of goods priced in a base year and a current year, shared by the price
// indices and the GDP deflator.
//
// A basket is four parallel lists: base-year prices p0 and quantities q0, and
// current-year prices p1 and quantities q1; item i of each belongs to good i.
#pragma once

#include "py/value.h"

namespace ef {

using ov::py::PyResult;
using ov::py::PyValue;

struct PriceBasket {
  PyValue base_prices;         // p0
  PyValue base_quantities;     // q0
  PyValue current_prices;      // p1
  PyValue current_quantities;  // q1
};

// The four inputs as new lists of floats of one common length, every price > 0,
// every quantity >= 0 and some quantity > 0 in each year. Messages, first failing
// wins: those of number_list (minimum 1) per input in parameter order, "one price
// and quantity per good in each year", "prices must be positive and quantities
// non-negative", "each year needs a positive quantity".
PyResult<PriceBasket> price_quantity_baskets(const PyValue& base_prices,
                                             const PyValue& base_quantities,
                                             const PyValue& current_prices,
                                             const PyValue& current_quantities);

// sum p_i q_i over zip(prices, quantities), correctly rounded (math.fsum).
PyResult<PyValue> basket_cost(const PyValue& prices, const PyValue& quantities);

}  // namespace ef
