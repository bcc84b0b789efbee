/*
 * Checks which addresses openWebPage passes to the browser and which it turns away. The fixture
 * puts in an opener that only records, so no browser starts, and each test begins with an empty
 * list.
 */
#include "fixture.h"

#include "infowin/webpages.h"

namespace {
class WebPages : public TrovellaTestWithParam<std::pair<const char*, bool>> {
protected:
    void SetUp() override {
        setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override {
        // The opener holds this fixture's pointer, so it is removed before the fixture is
        // destroyed.
        setUrlOpener({});
        TrovellaTestWithParam::TearDown();
    }
    QStringList opened;
};

TEST_P(WebPages, OnlyWebAddressesReachTheBrowser) {
    const auto [address, handedOver] = GetParam();
    // The recording opener returns true, so a false here comes from openWebPage itself.
    EXPECT_EQ(openWebPage(QString::fromUtf8(address)), handedOver);
    EXPECT_EQ(opened.size(), handedOver ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebPages,
    testing::Values(std::pair{"https://www.example.org/", true},
                    std::pair{"http://example.org/page?a=1", true},
                    std::pair{"HTTPS://EXAMPLE.ORG", true}, std::pair{"", false},
                    std::pair{"file:///etc/passwd", false}, std::pair{"javascript:alert(1)", false},
                    std::pair{"ftp://example.org/", false},
                    std::pair{"calc.exe https://example.org/", false}, std::pair{"https://", false},
                    std::pair{"example.org", false}));

// This test has no parameter, so GetParam() can't be used in it.
TEST_F(WebPages, HelpMenuItemsOpenTheTwoAddressesOfTheBuild) {
    openProductPage();
    openMakerSite();
    EXPECT_EQ(opened, QStringList({productPageAddress(), makerSiteAddress()}));
    EXPECT_TRUE(makerMenuText().startsWith("&Go to "));
    EXPECT_TRUE(makerMenuText().endsWith("..."));
}
} // namespace
