// The fields of a reply and the display name found for its symbol in long preference lists.
#include "platform/text/Text.h"
#include "quotes/QuotesFixture.h"

#include <QStringList>

namespace {

// The day matches the date that ReplyFor writes, so quotes parsed at this time show Today.
QDateTime Friday(int hour)
{
    return QDateTime(QDate(2012, 6, 1), QTime(hour, 0));
}

// Only the symbol varies; the numbers are the same for every reply, so tests can tell entries
// apart by name but not by price.
QString ReplyFor(const QString &symbol)
{
    return QLatin1Char('"') + symbol +
           QStringLiteral("\",10.00,\"6/1/2012\",\"4:00pm\",+1.00,9.00,10.50,8.50,100\n");
}

// Adds nothing to the base fixture but a suite name of its own. Each test sets its lists and
// builds its manager itself, since the lists are what is being varied.
class ReplyFieldsTest : public QuotesFixture
{};

TEST_F(ReplyFieldsTest, EverySymbolOfALongListGetsTheNameAtItsPosition)
{
    // Symbols and names of many lengths, so that commas fall at every position of the groups of
    // characters the lists are searched in; a few names are empty and the name list ends before the
    // symbol list does.
    QStringList symbols;
    // Lengths cycle at different rates: symbol 10 is S10X (10 % 9 = 1), name 22 is N22, a space
    // and one n (22 % 21 = 1). Names 5, 16, 27, 38 and 49 are empty, and names 0, 21 and 42 end in
    // a space that has to survive.
    QStringList names;
    for (int i = 0; i < 60; ++i) {
        symbols << QStringLiteral("S%1").arg(i) + QString(i % 9, QLatin1Char('X'));
        if (i < 52)
            names << (i % 11 == 5 ? QString()
                                  : QStringLiteral("N%1 ").arg(i) + QString(i % 21, QLatin1Char('n')));
    }
    Pref("stocknames", names.join(QLatin1Char(',')).toUtf8().constData());
    ClassStockDataManager &manager = Manager(symbols.join(QLatin1Char(',')).toUtf8().constData());
    tp.clock.SetNow(Friday(16));

    for (int i = 0; i < int(symbols.size()); ++i) {
        SCOPED_TRACE(symbols[i].toStdString());
        // The reply spells the symbol in other letters' case.
        const QString reply = ReplyFor(symbols[i].toLower());
        manager.ParseStockData(reply, symbols[i]);
        // Symbols 52 to 59 lie past the last name and must get an empty name, neither the last one
        // nor one from an earlier position.
        EXPECT_EQ(manager.GetStockName(symbols[i]), i < names.size() ? names[i] : QString());
        EXPECT_EQ(manager.GetStockPrice(symbols[i]), QStringLiteral("10.00"));
    }
    // The lower-case spellings in the replies must have been matched to the listed keys.
    EXPECT_EQ(Keys(), symbols) << "no key added";
}

TEST_F(ReplyFieldsTest, TheFirstOccurrenceOfASymbolNamesIt)
{
    Pref("stocknames", "First,Second,Third,Fourth,Fifth,Sixth,Seventh,Eighth,Ninth,Tenth");
    // BB stands at positions 2 and 9 and must be named Second, not Ninth. The repetition still
    // takes up a position, so J stays tenth and gets Tenth.
    ClassStockDataManager &manager = Manager("A,BB,CCC,DDDD,EEEEE,FFFFFF,GGGGGGG,HHHHHHHH,BB,J");
    const struct
    {
        const char *symbol;
        const char *name;
    } cases[] = {
        {"A", "First"}, {"BB", "Second"}, {"GGGGGGG", "Seventh"}, {"HHHHHHHH", "Eighth"}, {"J", "Tenth"},
    };
    for (const auto &c : cases) {
        const QString symbol = QLatin1String(c.symbol);
        manager.ParseStockData(ReplyFor(symbol), symbol);
        EXPECT_EQ(manager.GetStockName(symbol), QLatin1String(c.name)) << c.symbol;
    }
}

TEST_F(ReplyFieldsTest, QuotationMarksAreDroppedAndFieldsEndAtTheNinthComma)
{
    Pref("stocknames", "Apple");
    ClassStockDataManager &manager = Manager("AAPL");
    tp.clock.SetNow(Friday(16));
    // Nine fields count, so whatever follows the ninth comma, further lines included, is ignored:
    // the volume 2500 is the last one read in the second row. Quotation marks vanish wherever they
    // stand, even inside the time. Missing numbers become .00, a missing date or time stays empty,
    // and a negative zero loses its sign.
    const struct
    {
        const char *what;
        QString reply;
        QString dataset;
    } cases[] = {
        {"numbers in quotation marks",
         QStringLiteral(
             "\"AAPL\",\"582.10\",\"6/1/2012\",\"4:00pm\",\"-2.50\",\"584.60\",\"585.00\",\"578.00\","
             "\"12345678\""),
         QStringLiteral("-2.50\t585.00\t578.00\t-0.43%\t584.60\tToday\t4:00pm\t582.10\tApple\t12,345,678")},
        {"more fields and lines than nine",
         QStringLiteral(
             "\"AAPL\",1.00,\"6/1/2012\",\"4:00pm\",0.10,1.00,1.10,0.90,2500,\"extra\",9\n\"BP\",2,3\n"),
         QStringLiteral("+0.10\t1.10\t0.90\t+10.00%\t1.00\tToday\t4:00pm\t1.00\tApple\t2,500")},
        {"a quotation mark in the time", QStringLiteral("AAPL,1,6/1/2012,4:\"00pm,0,1,1,1,1"),
         QStringLiteral(".00\t1.00\t1.00\t.00%\t1.00\tToday\t4:00pm\t1.00\tApple\t1")},
        {"only the symbol", QStringLiteral("\"AAPL\""),
         QStringLiteral(".00\t.00\t.00\t.00%\t.00\t\t\t.00\tApple\t")},
        {"a negative zero price", QStringLiteral("\"AAPL\",-0.00,\"6/1/2012\",\"4:00pm\",-0.00,-0,0,0,0"),
         QStringLiteral(".00\t.00\t.00\t.00%\t.00\tToday\t4:00pm\t.00\tApple\t")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // All rows write to the same entry, so each must replace the data set of the row before
        // completely.
        manager.ParseStockData(c.reply, QStringLiteral("AAPL"));
        EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")), c.dataset);
    }
}

TEST_F(ReplyFieldsTest, NumbersOfAnyLengthAreWrittenWhole)
{
    Pref("stocknames", "Apple");
    ClassStockDataManager &manager = Manager("AAPL");
    tp.clock.SetNow(Friday(16));
    // A day high of 301 digits and a volume past the range of a double.
    const QString high = QStringLiteral("1") + QString(300, QLatin1Char('0'));
    // 401 nines exceed the largest double, about 1.8e308, so the value becomes infinite and the
    // volume is shown as INF.
    const QString volume = QStringLiteral("9") + QString(400, QLatin1Char('9'));
    const QString reply = QStringLiteral("\"AAPL\",1.00,\"6/1/2012\",\"4:00pm\",0.10,1.00,") + high +
                          QStringLiteral(",0.90,") + volume;

    manager.ParseStockData(reply, QStringLiteral("AAPL"));

    // Computed with the same text functions rather than written out, because a double cannot hold
    // this power of ten exactly and its later digits are not all zeros.
    const QString highText = text::Format(text::Val(high), QStringLiteral("###,###.00"));
    // Makes sure the expected text itself is whole and not shortened or in exponent form: 301
    // digits with 100 commas and .00 come to 404 characters.
    ASSERT_GT(highText.size(), 300);
    EXPECT_EQ(manager.GetDataset(QStringLiteral("AAPL")),
              QStringLiteral("+0.10\t") + highText +
                  QStringLiteral("\t0.90\t+10.00%\t1.00\tToday\t4:00pm\t1.00\tApple\tINF"));
}

} // namespace

namespace {

// The lists must be looked up as they stand when a reply is parsed, not as they were when the
// manager was built; no reset happens in between.
TEST_F(ReplyFieldsTest, ChangedListsNameTheNextReply)
{
    Pref("stocknames", "Apple,British Petroleum");
    ClassStockDataManager &manager = Manager("AAPL,BP");
    manager.ParseStockData(ReplyFor(QStringLiteral("BP")), QStringLiteral("BP"));
    ASSERT_EQ(manager.GetStockName(QStringLiteral("BP")), QStringLiteral("British Petroleum"));

    // New lists, as a save with reload leaves them: the next reply is named from them.
    Pref("stocksymbols", "BP,AAPL");
    // Both lists are swapped together, so BP moves from the second position to the first and takes
    // its new name from there.
    Pref("stocknames", "BP plc,Apple Inc.");
    manager.ParseStockData(ReplyFor(QStringLiteral("BP")), QStringLiteral("BP"));
    EXPECT_EQ(manager.GetStockName(QStringLiteral("BP")), QStringLiteral("BP plc"));
    // Now only the names change. Anything remembered from the lists must therefore depend on the
    // names too, not just on the symbols.
    Pref("stocknames", "BP plc,Apple Computer");
    manager.ParseStockData(ReplyFor(QStringLiteral("AAPL")), QStringLiteral("AAPL"));
    EXPECT_EQ(manager.GetStockName(QStringLiteral("AAPL")), QStringLiteral("Apple Computer"));
}

} // namespace
