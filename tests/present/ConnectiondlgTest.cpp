// SPDX-License-Identifier: MIT
#include "present/Connectiondlg.h"

#include "platform/Connection.h"
#include "platform/Databasename.h"
#include "platform/Table.h"
#include "present/Windowtest.h"
#include "support/Databases.h"
#include "support/Mariadb.h"
#include "support/Odbcsource.h"
#include "support/Postgres.h"
#include "support/Text.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

enum Kind { File, Postgres, MySql, Odbc };

class Dialog : public nuvo::ConnectionDialog
{
public:
    Dialog() { show(); }

    void choose(Kind kind) { part<QComboBox>(*this, "kind")->setCurrentIndex(kind); }
    void type(const char *box, const QString &text)
    {
        auto *edit = part<QLineEdit>(*this, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    /// Everything of an address but its password.
    void type(const nuvo::ServerAddress &address)
    {
        choose(address.scheme == u"mysql" ? MySql : Postgres);
        type("host", address.host);
        type("port", address.port);
        type("database", address.name);
        type("user", address.user);
    }
    void tryIt()
    {
        QTest::mouseClick(part(*this, "try"), Qt::LeftButton);
        waitForAnswer();
    }
    void waitForAnswer()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !Trying(); }, 20000));
    }
    QPushButton *ok() const { return part<QDialogButtonBox>(*this, "buttons")->button(QDialogButtonBox::Ok); }
    QString status() const { return part<QLabel>(*this, "status")->text(); }
    QStringList tables() const
    {
        QStringList names;
        const auto *list = part<QListWidget>(*this, "tables");
        for (int i = 0; i < list->count(); ++i)
            names += list->item(i)->text();
        return names;
    }
    bool offers(const char *box) const { return part(*this, box)->isVisible(); }
};

nuvo::ServerAddress serverOfTheTests()
{
    return nuvo::serverAddress(PostgresServer::sharedUrl());
}

void openTable(const QString &databaseName, const QString &name)
{
    TTable table;
    table.SetDatabaseName(databaseName);
    table.SetTableName(name);
    table.Open();
}

} // namespace

TEST(ConnectionDialog, WritesTheNameThatADatasetTakes)
{
    Dialog dialog;
    dialog.type("file", u("data/my file.db"));
    EXPECT_EQ(dialog.DatabaseName(), u("data/my file.db"));
    EXPECT_EQ(part<QLineEdit>(dialog, "databaseName")->text(), u("data/my file.db")) << "and shows it";
    dialog.choose(Postgres);
    dialog.type("host", u("db.example.org"));
    dialog.type("database", u("sales 2025/q1"));
    dialog.type("user", u("me@home"));
    EXPECT_EQ(dialog.DatabaseName(), u("postgresql://me%40home@db.example.org/sales%202025%2Fq1"));
    dialog.type("port", u("6432"));
    part<QSpinBox>(dialog, "connectTimeout")->setValue(2);
    part<QSpinBox>(dialog, "readTimeout")->setValue(60);
    EXPECT_EQ(dialog.DatabaseName(), u("postgresql://me%40home@db.example.org:6432/sales%202025%2Fq1"
                                       "?connect_timeout=2&read_timeout=60"));
    dialog.choose(MySql);
    EXPECT_TRUE(dialog.DatabaseName().startsWith(u("mysql://me%40home@")));
    dialog.choose(Odbc);
    dialog.type("source", u("Sales"));
    dialog.type("user", QString());
    part<QLineEdit>(dialog, "user")->clear();
    EXPECT_EQ(dialog.DatabaseName(), u("odbc:Sales"));
    dialog.type("user", u("me"));
    EXPECT_EQ(dialog.DatabaseName(), u("odbc:DSN=Sales;UID=me"));
}

TEST(ConnectionDialog, TakesANameToPiecesAndPutsItTogetherAgain)
{
    for (const char *name :
         {"samples.db", "/srv/a:b@c.db", "registered", "postgresql://me@host:5433/db", "postgresql://host/",
          "postgresql://me%40home@host/a%20b?connect_timeout=2&read_timeout=60", "postgresql://[::1]:5432/db",
          "postgresql://me@%2Fvar%2Frun%2Fpostgresql/db", "mysql://me@host/db", "odbc:Sales", "odbc:DSN=x;UID=me"}) {
        Dialog dialog;
        dialog.SetDatabaseName(u(name));
        EXPECT_EQ(dialog.DatabaseName(), u(name));
    }
}

TEST(ConnectionDialog, NeverShowsAPasswordThatANameHolds)
{
    Dialog dialog;
    dialog.SetDatabaseName(u("postgresql://me:s3cret@host/db"));
    EXPECT_FALSE(dialog.DatabaseName().contains(u("s3cret")));
    EXPECT_FALSE(dialog.status().contains(u("s3cret")));
    EXPECT_TRUE(dialog.status().contains(u("A password is not taken"))) << dialog.status().toStdString();
}

TEST(ConnectionDialog, AsksForWhatTheKindNeeds)
{
    Dialog dialog;
    for (const char *box : {"file", "browse"})
        EXPECT_TRUE(dialog.offers(box)) << box;
    for (const char *box : {"host", "port", "database", "user", "password", "source", "note"})
        EXPECT_FALSE(dialog.offers(box)) << box;
    dialog.choose(Postgres);
    for (const char *box : {"host", "port", "database", "user", "password", "note", "connectTimeout"})
        EXPECT_TRUE(dialog.offers(box)) << box;
    EXPECT_TRUE(part<QLabel>(dialog, "note")->text().contains(u(".pgpass"))) << "where a program has it from";
    EXPECT_FALSE(dialog.offers("file"));
    dialog.choose(Odbc);
    EXPECT_TRUE(dialog.offers("source"));
    EXPECT_FALSE(dialog.offers("host"));
}

TEST(ConnectionDialog, TriesAFileAndListsItsTables)
{
    const auto db = TestDatabase::make(TestDatabase::Sqlite);
    db->exec(u("CREATE TABLE b (x INTEGER)"));
    db->exec(u("CREATE TABLE a (x INTEGER)"));
    Dialog dialog;
    dialog.type("file", db->name());
    dialog.tryIt();
    EXPECT_EQ(dialog.tables(), QStringList({u("a"), u("b")}));
    EXPECT_EQ(dialog.status(), u("It opens, with 2 tables and views:"));
    dialog.type("file", db->name() + u("x"));
    EXPECT_TRUE(dialog.tables().isEmpty()) << "of another name nothing is known";
    EXPECT_EQ(dialog.status(), QString());
}

TEST(ConnectionDialog, AFileWithoutAFolderIsLookedForInTheOneGiven)
{
    const auto db = TestDatabase::make(TestDatabase::Sqlite);
    db->exec(u("CREATE TABLE a (x INTEGER)"));
    const QFileInfo file(db->name());
    Dialog dialog;
    dialog.SetFolder(file.path());
    dialog.type("file", file.fileName());
    dialog.tryIt();
    EXPECT_EQ(dialog.tables(), QStringList{u("a")});
    EXPECT_EQ(dialog.DatabaseName(), file.fileName());
}

TEST(ConnectionDialog, TriesAServerInAThreadOfItsOwn)
{
    const auto db = TestDatabase::make(TestDatabase::Postgres);
    db->exec(u("CREATE TABLE numbers (x INTEGER)"));
    Dialog dialog;
    dialog.type(nuvo::serverAddress(db->name()));
    QTest::mouseClick(part(dialog, "try"), Qt::LeftButton);
    EXPECT_TRUE(dialog.Trying()) << "the window goes on meanwhile";
    EXPECT_FALSE(part(dialog, "try")->isEnabled());
    EXPECT_EQ(dialog.status(), u("Opening it…"));
    dialog.waitForAnswer();
    EXPECT_TRUE(dialog.tables().contains(u("numbers")));
    EXPECT_NO_THROW(openTable(dialog.DatabaseName(), u("numbers"))) << "and a dataset opens what it says";
}

TEST(ConnectionDialogOfMariadb, TriesAServer)
{
    if (!MariadbServer::isInstalled())
        GTEST_SKIP() << "MariaDB's server (mariadb-server-core) or Qt's driver (libqt6sql6-mysql) is not installed";
    const auto db = TestDatabase::make(TestDatabase::Mariadb);
    db->exec(u("CREATE TABLE numbers (x INTEGER)"));
    Dialog dialog;
    dialog.type(nuvo::serverAddress(db->name()));
    dialog.tryIt();
    EXPECT_EQ(dialog.status(), u("It opens, with one table:"));
    EXPECT_EQ(dialog.tables(), QStringList{u("numbers")});
    EXPECT_TRUE(dialog.DatabaseName().startsWith(u("mysql://"))) << dialog.DatabaseName().toStdString();
    EXPECT_NO_THROW(openTable(dialog.DatabaseName(), u("numbers"))) << "and a dataset opens what it says";
    dialog.type("database", u("no_such_database"));
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().contains(u("no_such_database"))) << dialog.status().toStdString();
    EXPECT_TRUE(dialog.tables().isEmpty());
}

TEST(ConnectionDialog, TriesADataSourceOfOdbc)
{
    if (!OdbcSource::isInstalled())
        GTEST_SKIP() << "Qt's driver for ODBC (libqt6sql6-odbc) or PostgreSQL's (odbc-postgresql) is not installed";
    const auto db = TestDatabase::make(TestDatabase::Postgres);
    db->exec(u("CREATE TABLE numbers (x INTEGER)"));
    const OdbcSource source(db->name());
    Dialog dialog;
    dialog.choose(Odbc);
    dialog.type("source", source.name().mid(5));
    dialog.tryIt();
    EXPECT_TRUE(dialog.tables().contains(u("numbers"))) << dialog.status().toStdString();
    EXPECT_EQ(dialog.DatabaseName(), source.name());
    EXPECT_NO_THROW(openTable(dialog.DatabaseName(), u("numbers"))) << "and a dataset opens what it says";
    dialog.type("source", u("there is none"));
    dialog.tryIt();
    EXPECT_FALSE(dialog.status().isEmpty());
    EXPECT_TRUE(dialog.tables().isEmpty());
}

TEST(ConnectionDialog, SaysInPlaceWhyItDoesNotOpen)
{
    Dialog dialog;
    dialog.type("file", u("/nowhere/at.db"));
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().contains(u("there is no such file"))) << dialog.status().toStdString();
    nuvo::ServerAddress address = serverOfTheTests();
    address.name = u("no such database");
    dialog.type(address);
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().contains(u("does not exist"))) << dialog.status().toStdString();
    dialog.type("port", u("port"));
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().contains(u("no port"))) << dialog.status().toStdString();
    dialog.choose(MySql);
    dialog.type("port", u("1"));
    dialog.tryIt();
    EXPECT_FALSE(dialog.status().isEmpty());
    EXPECT_TRUE(dialog.tables().isEmpty());
}

TEST(ConnectionDialog, OkTriesFirstAndTakesWhatOpens)
{
    const auto db = TestDatabase::make(TestDatabase::Sqlite);
    Dialog dialog;
    dialog.type("file", db->name());
    QTest::mouseClick(dialog.ok(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "until the answer is there";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ConnectionDialog, WhatDoesNotOpenIsTakenAtTheSecondPress)
{
    Dialog dialog;
    dialog.type("file", u("/nowhere/at.db"));
    QTest::mouseClick(dialog.ok(), Qt::LeftButton);
    dialog.waitForAnswer();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ok()->text(), u("Use it anyway"));
    dialog.type("file", u("/nowhere/else.db"));
    EXPECT_EQ(dialog.ok()->text(), u("OK")) << "another name is tried anew";
    QTest::mouseClick(dialog.ok(), Qt::LeftButton);
    dialog.waitForAnswer();
    QTest::mouseClick(dialog.ok(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ConnectionDialog, APasswordIsForTheTryAloneAndInNoName)
{
    PostgresServer server(PostgresServer::AsksForAPassword);
    const nuvo::ServerAddress address = nuvo::serverAddress(server.url());
    Dialog dialog;
    dialog.type(address);
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().contains(u("password"), Qt::CaseInsensitive)) << dialog.status().toStdString();
    dialog.type("password", u("wrong"));
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().contains(u("password authentication failed"))) << dialog.status().toStdString();
    EXPECT_FALSE(dialog.status().contains(u("wrong")));
    dialog.type("password", PostgresServer::password());
    dialog.tryIt();
    EXPECT_TRUE(dialog.status().startsWith(u("It opens"))) << dialog.status().toStdString();
    EXPECT_FALSE(dialog.DatabaseName().contains(PostgresServer::password()));
    EXPECT_EQ(part<QLineEdit>(dialog, "password")->echoMode(), QLineEdit::Password);
}

TEST(ConnectionDialog, MayGoWhileAnAnswerIsOnItsWay)
{
    for (int round = 0; round < 10; ++round) {
        auto dialog = std::make_unique<Dialog>();
        dialog->type(serverOfTheTests());
        QTest::mouseClick(part(*dialog, "try"), Qt::LeftButton);
        dialog.reset();
    }
    QTest::qWait(200);
}

TEST(ConnectionDialog, IsAskedForADatabaseName)
{
    const auto db = TestDatabase::make(TestDatabase::Sqlite);
    {
        const Person person([&](QDialog &dialog) {
            EXPECT_EQ(part<QLineEdit>(dialog, "file")->text(), u("before.db"));
            part<QLineEdit>(dialog, "file")->setText(db->name());
            dialog.accept();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000));
        });
        EXPECT_EQ(nuvo::askDatabaseName(nullptr, u("before.db")), db->name());
    }
    const Person person([](QDialog &dialog) { dialog.reject(); });
    EXPECT_EQ(nuvo::askDatabaseName(nullptr, u("before.db")), std::nullopt);
}
