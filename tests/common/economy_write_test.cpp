// Saved::commitEconomy: the coin write is synced before it returns, and its report says so only
// once it is on the disk.
#include "common/economy_write.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/saved_keys.h"
#include "platform/backend/headless/memory_save_backend.h"
#include "support/engine_fixture.h"

namespace {

struct Report {
    std::string line;
    bool coinsOnDisk;  // what the "file" held when the line came
};

std::vector<Report> gReports;
// Shared with the save backend, so the test can look at the stored rows while the store is open.
std::shared_ptr<eng::MemorySaveFile> gFile;

// Looks at the file at the moment the line arrives; checking after commitEconomy returned could
// not tell the two reports apart.
void record(std::string_view line) { gReports.push_back({std::string(line), gFile->rows.count("TotalCoins") == 1}); }

class EconomyWriteTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gFile = std::make_shared<eng::MemorySaveFile>();
        gReports.clear();
        eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(gFile));
        // The sink is a plain function, which is why the reports and the file are globals.
        EconomyReport::setSink(&record);
    }
    void TearDown() override {
        // Detached before gFile is released, since record dereferences it.
        EconomyReport::setSink(nullptr);
        EngineTest::TearDown();
        gFile.reset();
    }
};

TEST_F(EconomyWriteTest, ReportsBeforeTheSyncAndOnceTheWriteIsOnTheDisk) {
    Saved::set(Keys::TotalCoins, 900);
    Saved::set(Keys::tutorials, 1);
    EXPECT_TRUE(Saved::commitEconomy(EconomyKind::Upgrade, 1000, "MagnetPower", 1));
    ASSERT_EQ(gReports.size(), 2u);
    // The line holds the kind, the amount passed, the coin total set above, then the name and
    // number passed.
    EXPECT_EQ(gReports[0].line, "economy-pending upgrade 1000 900 MagnetPower=1");
    EXPECT_FALSE(gReports[0].coinsOnDisk);
    EXPECT_EQ(gReports[1].line, "economy upgrade 1000 900 MagnetPower=1");
    EXPECT_TRUE(gReports[1].coinsOnDisk);
    // One synced batch, with what else was pending.
    EXPECT_EQ(gFile->syncs, 1);
    EXPECT_EQ(gFile->rows.count("tutorials"), 1u);
}

TEST_F(EconomyWriteTest, AWriteThatFailsIsReportedUnsaved) {
    gFile->failWrites = true;
    Saved::set(Keys::TotalCoins, 50);
    // Without a name and number the line ends after the total.
    EXPECT_FALSE(Saved::commitEconomy(EconomyKind::Bank, 50));
    ASSERT_EQ(gReports.size(), 2u);
    EXPECT_EQ(gReports[1].line, "economy-unsaved bank 50 50");
}

TEST_F(EconomyWriteTest, ASessionWithoutASaveFileNeverClaimsTheDisk) {
    gFile->openResult = eng::SaveOpenResult::MemoryOnly;
    // SetUp already opened the store, so it is opened again for the changed openResult to take
    // effect.
    eng::SaveStore::open(std::make_unique<eng::MemorySaveBackend>(gFile));
    Saved::set(Keys::TotalCoins, 50);
    EXPECT_FALSE(Saved::commitEconomy(EconomyKind::Continue, 50));
    // Only the last line matters here: it must say unsaved although no write was made to fail.
    EXPECT_EQ(gReports.back().line, "economy-unsaved continue 50 50");
}

}  // namespace
