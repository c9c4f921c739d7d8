// The decodings outside content needs (HTML to plain text, base64) and the one size cap a file
// read from outside meets.
#include "engine/io/TextCodecs.h"

#include <gtest/gtest.h>

#include "engine/io/ContentFetch.h"
#include "engine/io/Files.h"
#include "support/TempDir.h"

namespace engine {
namespace {

TEST(TextCodecsTest, HtmlBecomesTheTextAReaderSees) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>Berapakah <b>3 + 4</b>?</p>", "Berapakah 3 + 4?"},
        {"<p>Satu</p>\n\n<p>  Dua\t tiga </p>", "Satu\nDua tiga"},
        {"a<br>b<br/>c", "a\nb\nc"},
        {"10 &minus; 4 &amp; &lt;5&gt; &#1576;", "10 \u2212 4 & <5> \u0628"},
        {"<script>alert(1)</script><style>p{}</style>ok", "ok"},
        {"<img src='http://127.0.0.1:1/x.png'>", ""},
        {"<ul><li>satu</li><li>dua</li></ul>", "satu\ndua"},
        {"plain text", "plain text"},
        {"", ""},
        {"\xff\xfe bad", ""},
    };
    for (const auto& [html, text] : cases) EXPECT_EQ(HtmlToText(html), text) << html;
    // Nesting costs no stack: within the parser's depth limit the text is read, past it the
    // parser stops and nothing breaks.
    std::string nested, deep;
    for (int i = 0; i < 200; ++i) nested += "<span>";
    for (int i = 0; i < 100000; ++i) deep += "<span>";
    EXPECT_EQ(HtmlToText(nested + "dalam"), "dalam");
    const std::string past = HtmlToText(deep + "dalam");
    EXPECT_TRUE(past.empty() || past == "dalam") << past;
}

TEST(TextCodecsTest, Base64WithLineBreaksDecodesAndAnythingElseIsRefused) {
    EXPECT_EQ(DecodeBase64("SGVsbG8="), "Hello");
    EXPECT_EQ(DecodeBase64("SGVs\nbG8s\r\nIGR1bmlh"), "Hello, dunia");
    EXPECT_EQ(DecodeBase64(""), "");
    EXPECT_EQ(DecodeBase64("SGVsbG8*"), std::nullopt);
    EXPECT_EQ(DecodeBase64("SGVsbG8=SGVs"), std::nullopt);
}

TEST(TextCodecsTest, AFileLargerThanTheCapIsTooLargeAndSaysTheLimit) {
    testing_support::TempDir dir;
    const std::string big = dir.String() + "/big.xml", small = dir.String() + "/small.xml";
    ASSERT_TRUE(Files::WriteAtomic(big, std::string(MAX_CONTENT_BYTES + 1, 'a')));
    ASSERT_TRUE(Files::WriteAtomic(small, "<L/>"));
    auto fetch = ContentFetch::Start(big);
    ASSERT_TRUE(fetch->IsDone());
    EXPECT_EQ(fetch->Error(), "Too large: the file " + big + " is larger than 8 MiB");
    EXPECT_EQ(fetch->Text(), "");
    auto fine = ContentFetch::Start(small);
    EXPECT_EQ(fine->Error(), "");
    EXPECT_EQ(fine->Text(), "<L/>");
    auto missing = ContentFetch::Start(dir.String() + "/none.xml");
    EXPECT_EQ(missing->Error().rfind("Failed: ", 0), 0u) << missing->Error();
}

}  // namespace
}  // namespace engine
