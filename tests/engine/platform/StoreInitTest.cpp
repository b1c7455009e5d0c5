/*
 * Checks the JSON form of the store, in which each key holds an object with one typed value, in
 * both directions: text or file applied to a store, and a store dumped back to text. A dump has to
 * be valid input that gives equal entries. Refused input reports its problems as lines with file
 * name and JSON pointer and leaves the store empty, so applying is all or nothing.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Store.h"
#include "tests/engine/platform/TempDir.h"

using engine::Store;
using Lines = std::vector<std::string>;

TEST(StoreInit, WritesTypedKeysAndDumpsTheSameShape) {
  auto store = Store::InMemory();
  Lines errors;
  // The literal needs a delimiter of its own: the key "Moneda (1)" contains a closing bracket
  // followed by a quote, which would end a plain raw string.
  const char* init = R"J({"Vidas": {"int": 3}, "volumen": {"float": 0.5}, "Moneda (1)": {"text": "true"},
                         "checkPointPositionX": {"float": -4}, "tenth": {"float": 0.1}})J";
  ASSERT_TRUE(store->ApplyInitText(init, "init.json", errors));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(store->GetInt("Vidas"), 3);
  EXPECT_EQ(store->GetFloat("volumen"), 0.5f);
  EXPECT_EQ(store->GetString("Moneda (1)"), "true");
  EXPECT_EQ(store->GetFloat("checkPointPositionX"), -4.0f);
  // A float is dumped as the shortest decimal that reads back as the same float.
  EXPECT_EQ(store->Dump(), nlohmann::json::parse(R"J({"Vidas": {"int": 3}, "volumen": {"float": 0.5},
      "Moneda (1)": {"text": "true"}, "checkPointPositionX": {"float": -4.0}, "tenth": {"float": 0.1}})J"));
}

// The values sit at the edges: both ends of int32, a third that has no exact decimal, 1e-38 below
// the smallest normal float and 3.4e38 just under the largest. The keys and texts carry quotes, a
// slash, a tilde and an accent.
TEST(StoreInit, DumpReadsBackAsTheSameStore) {
  auto original = Store::InMemory();
  original->SetInt("min", std::numeric_limits<int32_t>::min());
  original->SetInt("max", std::numeric_limits<int32_t>::max());
  original->SetFloat("third", 1.0f / 3.0f);
  original->SetFloat("tiny", 1e-38f);
  original->SetFloat("big", 3.4e38f);
  original->SetString("Sueño", "x'; DROP TABLE entries; --");
  original->SetString("a/b~c", "");
  auto copy = Store::InMemory();
  Lines errors;
  ASSERT_TRUE(copy->ApplyInitText(original->DumpText(), "dump.json", errors)) << testing::PrintToString(errors);
  EXPECT_EQ(copy->Entries(), original->Entries());
}

TEST(StoreInit, InvalidUtf8DoesNotBreakTheDump) {
  auto store = Store::InMemory();
  // The bytes ff and fe occur nowhere in valid UTF-8, and the JSON library's default dump throws
  // on them. The test asks only that the dump returns and keeps the readable part.
  store->SetString("bad \xff key", "bad \xfe text");
  std::string text = store->DumpText();
  EXPECT_NE(text.find("bad "), std::string::npos);
}

TEST(StoreInit, EveryProblemIsOneLineWithFileAndPointerAndNothingIsWritten) {
  struct Case {
    const char* text;
    Lines expected;  // the start of each expected line, in order
  };
  // The integers lie one past each end of int32, and one is the largest unsigned 64-bit number.
  // 1e39 is a fine double but too large for a float, while -1e999 overflows the double and fails
  // in the parser. In a pointer a slash is written ~1 and a tilde ~0, so a/b~c becomes a~1b~0c.
  // The text cut short has 20 characters, hence the error at column 21.
  const std::vector<Case> cases = {
      {R"J([1, 2])J", {"init.json: /: expected an object of keys"}},
      {R"J({"Vidas": 3})J", {"init.json: /Vidas: expected exactly one typed value"}},
      {R"J({"Vidas": {}})J", {"init.json: /Vidas: expected exactly one typed value"}},
      {R"J({"Vidas": {"int": 1, "float": 2}})J", {"init.json: /Vidas: expected exactly one typed value"}},
      {R"J({"Vidas": {"int": 2.5}})J", {"init.json: /Vidas/int: expected a whole number, got 2.5"}},
      {R"J({"Vidas": {"int": "3"}})J", {"init.json: /Vidas/int: expected a whole number, got \"3\""}},
      {R"J({"Vidas": {"int": 2147483648}})J", {"init.json: /Vidas/int: the whole number 2147483648 does not fit"}},
      {R"J({"Vidas": {"int": -2147483649}})J", {"init.json: /Vidas/int: the whole number -2147483649 does not fit"}},
      {R"J({"Vidas": {"int": 18446744073709551615}})J", {"init.json: /Vidas/int: the whole number"}},
      {R"J({"volumen": {"float": "0.5"}})J", {"init.json: /volumen/float: expected a number"}},
      {R"J({"volumen": {"float": 1e39}})J", {"init.json: /volumen/float: the number 1e+39 is too large"}},
      {R"J({"Moneda": {"text": true}})J", {"init.json: /Moneda/text: expected a text in quotes, got true"}},
      {R"J({"Moneda": {"bool": true}})J", {"init.json: /Moneda/bool: unknown value type \"bool\""}},
      {R"J({"a/b~c": {"int": null}})J", {"init.json: /a~1b~0c/int: expected a whole number, got null"}},
      {R"J({"Vidas": {"int": 1}, "Vidas": {"int": 2}})J", {"init.json: /Vidas: the key \"Vidas\" is written twice"}},
      {R"J({"Vidas": {"int": 1, "int": 2}})J", {"init.json: /Vidas/int: the key \"int\" is written twice"}},
      {"{\"Vidas\": {\"int\": 3}", {"init.json: /: bad JSON at line 1, column 21"}},
      {R"J({"Vidas": {"float": -1e999}})J", {"init.json: /: bad JSON: number overflow parsing '-1e999'"}},
      {R"J({"Vidas": {"int": "x"}, "ok": {"int": 1}, "volumen": {"float": []}})J",
       {"init.json: /Vidas/int: expected a whole number", "init.json: /volumen/float: expected a number"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto store = Store::InMemory();
    Lines errors;
    EXPECT_FALSE(store->ApplyInitText(c.text, "init.json", errors));
    ASSERT_EQ(errors.size(), c.expected.size()) << testing::PrintToString(errors);
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.expected[i], 0), 0u) << errors[i];
    // The last case also holds a valid key, "ok", and even that must not be written when its
    // neighbours are wrong.
    EXPECT_TRUE(store->Entries().empty());
  }
}

TEST(StoreInit, ReadsAFileAndNamesAMissingOne) {
  testing_support::TempDir dir;
  auto file = dir.Path() / "keys.json";
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before the store reads it.
  std::ofstream(file) << R"J({"NumEscena": {"int": 2}})J";
  auto store = Store::InMemory();
  Lines errors;
  ASSERT_TRUE(store->ApplyInitFile(file, errors));
  EXPECT_EQ(store->GetInt("NumEscena"), 2);

  auto missing = dir.Path() / "none.json";
  EXPECT_FALSE(store->ApplyInitFile(missing, errors));
  // The same list went through the successful call above, so a count of one also shows that this
  // call added nothing.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind(missing.string() + ": /: cannot open file", 0), 0u) << errors[0];
}
