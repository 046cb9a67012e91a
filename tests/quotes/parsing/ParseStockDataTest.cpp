// A quote reply becomes the ten display texts of its symbol's data set.
#include "platform/text/Text.h"
#include "quotes/QuotesFixture.h"

#include <iterator>

namespace {

// The reply of the service for Apple on Friday 1 June 2012, line end included.
const QString kAppleReply =
    QStringLiteral("\"AAPL\",582.10,\"6/1/2012\",\"4:00pm\",-2.50,584.60,585.00,578.00,12345678\r\n");

// The order of a data set is change, high, low, percentage, open, date, time, price, name, volume.
// A reply has another order: symbol, price, date, time, change, open, high, low, volume. Expected
// values below must follow the first.
QString Joined(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t'));
}

// Without a time this is midnight, the first moment of the day, which the tests use to hit the
// exact edges of the date rule.
QDateTime At(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2012, month, day), QTime(hour, minute, second));
}

// Each test starts with a table of five empty entries, made from six list positions because the
// repeated AAPL adds no second key. Tests fill it by handing reply texts straight to the manager,
// so no network is involved.
class ParseStockDataTest : public QuotesFixture
{
protected:
    void SetUp() override
    {
        // AAPL appears twice: its name is the one at its first position.
        Pref("stocknames", "Apple,British Petroleum,Agilent,Alcoa,Xyz Corp,Apple Again");
        manager = &Manager("AAPL,BP,A,AA,XYZ,AAPL");
    }

    // Points to the manager that the latest SetUp call built; a test that calls SetUp again must
    // not keep an older copy of this pointer.
    ClassStockDataManager *manager = nullptr;
};

TEST_F(ParseStockDataTest, AppleRecordBecomesItsDataSetWithTheDateShownRelativeToNow)
{
    const QString shortDate = text::ShortDate(QDate(2012, 6, 1));
    // If the short date read the same as the weekday, the second and third cases could not be told
    // apart.
    ASSERT_NE(shortDate, QStringLiteral("Friday"));
    const struct
    {
        QDateTime now;
        QString date;
    } cases[] = {
        {At(6, 1, 16, 30), QStringLiteral("Today")},
        {At(6, 3, 12), QStringLiteral("Friday")},
        {At(6, 8, 12), shortDate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        tp.clock.SetNow(c.now);

        manager->ParseStockData(kAppleReply, QStringLiteral("AAPL"));

        // The percentage is the change divided by the opening price: -2.50 / 584.60 is -0.00428,
        // shown as -0.43%. Each pass parses the same reply again, so the new data set must replace
        // the old one, with only the date text differing.
        EXPECT_EQ(manager->GetDataset(QStringLiteral("AAPL")),
                  Joined({"-2.50", "585.00", "578.00", "-0.43%", "584.60", c.date, "4:00pm", "582.10",
                          "Apple", "12,345,678"}));
    }
}

TEST_F(ParseStockDataTest, QuoteDateIsTodayThenItsWeekdayForFourDaysThenTheShortDate)
{
    const QString shortDate = text::ShortDate(QDate(2012, 6, 1));
    // Age is counted from midnight of the quote date, and the weekday is shown while it is under
    // four full days. For 6/1 the last such moment is 6/4 at 23:59:59; at 6/5 00:00 the age is
    // exactly four days and the short date takes over.
    const struct
    {
        QString date;
        QDateTime now;
        QString shown;
    } cases[] = {
        {QStringLiteral("6/1/2012"), At(6, 1), QStringLiteral("Today")},
        {QStringLiteral("6/1/2012"), At(6, 1, 23, 59, 59), QStringLiteral("Today")},
        {QStringLiteral("6/1/2012"), At(6, 2), QStringLiteral("Friday")},
        {QStringLiteral("6/1/2012"), At(6, 4, 23, 59, 59), QStringLiteral("Friday")},
        {QStringLiteral("6/1/2012"), At(6, 5), shortDate},
        // A date after now counts as near too.
        {QStringLiteral("6/1/2012"), At(5, 30, 9), QStringLiteral("Friday")},
        {QStringLiteral("5/28/2012"), At(5, 31, 23, 59, 59), QStringLiteral("Monday")},
        {QStringLiteral("5/28/2012"), At(6, 1, 12), text::ShortDate(QDate(2012, 5, 28))},
        // What cannot be read as a date is shown as received.
        {QStringLiteral("N/A"), At(6, 1), QStringLiteral("N/A")},
        {QString(), At(6, 1), QString()},
        {QStringLiteral("soon"), At(6, 1), QStringLiteral("soon")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.date + QLatin1Char(' ') + c.now.toString(Qt::ISODate)).toStdString());
        tp.clock.SetNow(c.now);
        // The result depends only on the text passed in and the clock, so no reply has to be
        // parsed first.
        EXPECT_EQ(manager->DetermineDateFormat(c.date), c.shown);
    }
}

// A reply counts when the symbol it names equals or contains the requested one, whatever the
// letter case, and is stored under the named symbol. Otherwise the requested symbol gets the
// default record: MSFT does not contain BP, so BP shows zeros.
TEST_F(ParseStockDataTest, ReplyIsStoredUnderTheSymbolItNamesOrAsTheDefaultRecord)
{
    tp.clock.SetNow(At(6, 1, 16));
    // The default record: zeros, no date, no time, no volume.
    const auto defaultRecord = [](const char *name) {
        // Only the name varies: it still comes from the preference list, even though the reply
        // gave nothing usable.
        return Joined({".00", ".00", ".00", ".00%", ".00", "N/A", "N/A", ".00", name, ""});
    };
    // Worked percentages: 0.20 / 8.90 gives +2.25%, and -1.00 / 41.00 gives -2.44%. With an
    // opening price of 0 there is nothing to divide by, so a change shows N/A, while no change
    // shows .00%. Zero prices are written .00, but a zero volume becomes an empty text.
    const struct
    {
        const char *what;
        QString requested;
        QString reply;
        QString storedUnder;
        QString dataset;
    } cases[] = {
        {"unknown symbol", QStringLiteral("XYZ"),
         QStringLiteral("\"XYZ\",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A\nMissing Symbols List.\n"),
         QStringLiteral("XYZ"), defaultRecord("Xyz Corp")},
        {"reply for a longer symbol that contains the requested one", QStringLiteral("A"),
         QStringLiteral("\"AA\",9.10,\"6/1/2012\",\"4:01pm\",+0.20,8.90,9.20,8.80,1000\n"),
         QStringLiteral("AA"),
         Joined({"+0.20", "9.20", "8.80", "+2.25%", "8.90", "Today", "4:01pm", "9.10", "Alcoa", "1,000"})},
        {"reply for another symbol", QStringLiteral("BP"),
         QStringLiteral("\"MSFT\",29.00,\"6/1/2012\",\"4:00pm\",+0.10,28.90,29.10,28.80,500\n"),
         QStringLiteral("BP"), defaultRecord("British Petroleum")},
        {"symbol named in another letter case", QStringLiteral("BP"),
         QStringLiteral("\"bp\",40.00,\"6/1/2012\",\"4:00pm\",-1.00,41.00,41.50,39.50,2500000\n"),
         QStringLiteral("BP"),
         Joined({"-1.00", "41.50", "39.50", "-2.44%", "41.00", "Today", "4:00pm", "40.00",
                 "British Petroleum", "2,500,000"})},
        {"opening price 0 with a change", QStringLiteral("XYZ"),
         QStringLiteral("\"XYZ\",10.00,\"6/1/2012\",\"4:00pm\",+1.50,0.00,10.00,8.50,100\n"),
         QStringLiteral("XYZ"),
         Joined({"+1.50", "10.00", "8.50", "N/A", ".00", "Today", "4:00pm", "10.00", "Xyz Corp", "100"})},
        {"no change", QStringLiteral("AAPL"),
         QStringLiteral("\"AAPL\",1234.50,\"6/1/2012\",\"4:00pm\",0.00,1234.50,1240.00,1230.00,0\n"),
         QStringLiteral("AAPL"),
         Joined({".00", "1,240.00", "1,230.00", ".00%", "1,234.50", "Today", "4:00pm", "1,234.50", "Apple",
                 ""})},
        {"no change and opening price 0", QStringLiteral("XYZ"),
         QStringLiteral("\"XYZ\",0.00,\"6/1/2012\",\"4:00pm\",0.00,0.00,0.00,0.00,0\n"),
         QStringLiteral("XYZ"),
         Joined({".00", ".00", ".00", ".00%", ".00", "Today", "4:00pm", ".00", "Xyz Corp", ""})},
        {"missing and non-numeric fields", QStringLiteral("AAPL"), QStringLiteral("\"AAPL\",abc"),
         QStringLiteral("AAPL"), Joined({".00", ".00", ".00", ".00%", ".00", "", "", ".00", "Apple", ""})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Called again by hand so that each row starts from empty entries. Without it, a data set
        // stored by an earlier row could hide a reply that went to the wrong key.
        SetUp();

        manager->ParseStockData(c.reply, c.requested);

        EXPECT_EQ(manager->GetDataset(c.storedUnder), c.dataset);
        // The reply that spells its symbol bp must fill the existing BP entry, so the key keeps
        // the spelling of the list.
        EXPECT_EQ(Keys(), QStringList({"AAPL", "BP", "A", "AA", "XYZ"})) << "no key added, none respelt";
        // This applies to the row that asks for A and is answered for AA.
        if (c.storedUnder != c.requested) {
            EXPECT_EQ(manager->GetDataset(c.requested), QString()) << "the requested entry stays empty";
        }
    }
}

TEST_F(ParseStockDataTest, ReplyNamingAnUnlistedSymbolAddsItAsTheLastKeyWithoutName)
{
    manager->ParseStockData(
        QStringLiteral("\"GOOG\",570.00,\"6/1/2012\",\"4:00pm\",+1.00,569.00,571,568,10\n"),
        QStringLiteral("GOO"));

    // Neither symbol is in the list. Only the one named in the reply becomes a key, appended at
    // the end; the requested GOO leaves no trace.
    EXPECT_EQ(Keys(), QStringList({"AAPL", "BP", "A", "AA", "XYZ", "GOOG"}));
    // Names are found through the position in the symbol list, and GOOG has none there.
    EXPECT_EQ(manager->GetStockName(QStringLiteral("GOOG")), QString());
    EXPECT_EQ(manager->GetStockPrice(QStringLiteral("GOOG")), QStringLiteral("570.00"));
}

TEST_F(ParseStockDataTest, EachGetterReadsItsOwnFieldAndKnowsEmptyAndMissingEntries)
{
    tp.clock.SetNow(At(6, 1, 16));
    manager->ParseStockData(kAppleReply, QStringLiteral("AAPL"));
    using Getter = QString (ClassStockDataManager::*)(const QString &) const;
    // Rows are in data set order, and the flags and element numbers below are matched to them by
    // index, so all of them must be changed together.
    const struct
    {
        const char *name;
        Getter getter;
        QString apple;
    } getters[] = {
        {"DayChange", &ClassStockDataManager::GetDayChange, QStringLiteral("-2.50")},
        {"DayHigh", &ClassStockDataManager::GetDayHigh, QStringLiteral("585.00")},
        {"DayLow", &ClassStockDataManager::GetDayLow, QStringLiteral("578.00")},
        {"DayPercentageChange", &ClassStockDataManager::GetDayPercentageChange, QStringLiteral("-0.43%")},
        {"Open", &ClassStockDataManager::GetOpen, QStringLiteral("584.60")},
        {"QuotationDate", &ClassStockDataManager::GetQuotationDate, QStringLiteral("Today")},
        {"QuotationTime", &ClassStockDataManager::GetQuotationTime, QStringLiteral("4:00pm")},
        {"StockPrice", &ClassStockDataManager::GetStockPrice, QStringLiteral("582.10")},
        {"StockName", &ClassStockDataManager::GetStockName, QStringLiteral("Apple")},
        {"Volume", &ClassStockDataManager::GetVolume, QStringLiteral("12,345,678")},
    };
    // The two kinds of absence differ: a listed symbol without a quote has an empty data set, an
    // unknown one gives the text Nil.
    ASSERT_EQ(manager->GetDataset(QStringLiteral("BP")), QString());
    ASSERT_EQ(manager->GetDataset(QStringLiteral("ZZZ")), QStringLiteral("Nil"));
    // Nil contains no tab, so read as a data set it is a single first field. The day change is
    // that first field and returns Nil; the other nine getters find nothing and return an empty
    // text.
    const bool isDayChange[] = {true, false, false, false, false, false, false, false, false, false};
    for (size_t i = 0; i < std::size(getters); ++i) {
        SCOPED_TRACE(getters[i].name);
        const auto &g = getters[i];
        // Asks in lower case for the key AAPL, so lookup must ignore letter case.
        EXPECT_EQ((manager->*g.getter)(QStringLiteral("aapl")), g.apple);
        EXPECT_EQ((manager->*g.getter)(QStringLiteral("BP")), QString());
        EXPECT_EQ((manager->*g.getter)(QStringLiteral("ZZZ")),
                  isDayChange[i] ? QStringLiteral("Nil") : QString());
        // Elements count from 1, so index 0 to 9 covers elements 1 to 10.
        EXPECT_EQ(manager->GetDataElement(QStringLiteral("BP"), ClassStockDataManager::Element(i + 1)),
                  QString());
    }
}

TEST(DayName, NamesTheSevenWeekdaysFromSundayAndNothingElse)
{
    // The index is the weekday number: 1 is Sunday and 7 is Saturday, with empty texts at 0 and 8
    // just outside the range. Qt's own dayOfWeek starts with Monday as 1, so its Friday is 5 where
    // this one is 6.
    const char *const expected[] = {"",         "Sunday", "Monday",   "Tuesday", "Wednesday",
                                    "Thursday", "Friday", "Saturday", ""};
    for (int weekday = 0; weekday <= 8; ++weekday)
        EXPECT_EQ(ClassStockDataManager::DayName(weekday), QLatin1String(expected[weekday])) << weekday;
    // Checked apart from the loop because -1 cannot index the array of expected names.
    EXPECT_EQ(ClassStockDataManager::DayName(-1), QString());
}

} // namespace
