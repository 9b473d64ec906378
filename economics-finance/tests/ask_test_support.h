// Asking the built-in model a question and checking what it reads, for the question
// reader's tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "ask/ask.h"
#include "json/json.h"
#include "lib/model_instance.h"

namespace ask_test {

struct Expected {
  const char* question;
  const char* outcome;
  const char* capability;  // "" when the outcome names none or it is not checked
  const char* inputs;      // the "inputs" member as written, "" when not checked
  double value = NAN;      // the answer's value when computed, NaN when not checked
};

inline std::string text_of(const ov::json::Value& v, const char* member) {
  return std::string(v.get(member).as_string().value_or(""));
}

inline void expect_reading(const Expected& e) {
  SCOPED_TRACE(e.question);
  const ov::json::Value got = ov::ask::ask_question(ef::get_model(), e.question);
  EXPECT_EQ(text_of(got, "outcome"), e.outcome) << text_of(got, "message");
  if (*e.capability) {
    EXPECT_EQ(text_of(got, "capability"), e.capability);
  }
  if (*e.inputs) {
    EXPECT_EQ(ov::json::write(got.get("inputs")), e.inputs);
  }
  if (!std::isnan(e.value)) {
    const double value = got.get("answer").get("value").as_double().value_or(NAN);
    EXPECT_NEAR(value, e.value, 1e-6 * std::max(1.0, std::fabs(e.value)));
  }
}

// The question is computed by the capability, for the result it asks ("target").
inline void expect_target(const char* question, const char* capability, const char* target) {
  SCOPED_TRACE(question);
  const ov::json::Value got = ov::ask::ask_question(ef::get_model(), question);
  EXPECT_EQ(text_of(got, "outcome"), "SOLVED") << text_of(got, "message");
  EXPECT_EQ(text_of(got, "capability"), capability);
  EXPECT_EQ(text_of(got, "target"), target);
}

// The question is not solved by `capability` ("": by any capability): it is read another
// way, doubted or asked back.
inline void expect_not_solved_by(const std::string& question, const char* capability) {
  SCOPED_TRACE(question);
  const ov::json::Value got = ov::ask::ask_question(ef::get_model(), question);
  const bool by_it = !*capability || text_of(got, "capability") == capability;
  EXPECT_FALSE(by_it && text_of(got, "outcome") == "SOLVED") << text_of(got, "capability");
}

// A question not answered: by `capability`, or by any capability where it is "". Its
// message names `word` ("" for none): always where no capability is given, else where the
// message is that capability's doubt (another's, or a choice between them, names its own).
struct NotRead {
  const char* question;
  const char* word;             // as the message quotes it
  const char* capability = "";
};

inline void expect_not_read(const NotRead& c) {
  SCOPED_TRACE(c.question);
  const ov::json::Value got = ov::ask::ask_question(ef::get_model(), c.question);
  const bool any = !*c.capability;
  const bool solved = text_of(got, "outcome") == "SOLVED" && (any || text_of(got, "capability") == c.capability);
  EXPECT_FALSE(solved) << ov::json::write(got.get("inputs"));
  const bool its_doubt = text_of(got, "capability") == c.capability && text_of(got, "outcome") == "NEEDS_INPUT";
  if (*c.word && (any || its_doubt)) {
    EXPECT_NE(text_of(got, "message").find("'" + std::string(c.word) + "'"), std::string::npos)
        << text_of(got, "message");
  }
}

}  // namespace ask_test
