// SPDX-License-Identifier: MIT
#include "platform/Databasename.h"

#include "platform/Errors.h"
#include "platform/Table.h"
#include "support/Print.h"
#include "support/Text.h"

#include <gtest/gtest.h>

namespace {

QString refusal(const QString &database)
{
    TTable table;
    table.SetDatabaseName(database);
    table.SetTableName(u("t"));
    return errorOf<EDatabaseError>([&] { table.Open(); });
}

} // namespace

TEST(DatabaseNames, ThatHoldAPasswordAreRefusedWithoutRepeatingIt)
{
    for (const char *name : {"postgresql://me:s3cret@host/db",
                             "postgresql://me:s3cret@host:port/db",
                             "postgresql://me:x/s3cret@host/db",
                             "postgresql://me:x@s3cret@host/db",
                             "postgresql://me:x?s3cret@host/db",
                             "postgresql://me:x#s3cret@host/db",
                             "postgresql://me:s3cret%40host/db",
                             "postgresql://me%3As3cret@host/db",
                             "postgresql://me%3as3cret@host/db",
                             "postgresql://me:s3cret/db",
                             "postgresql://me:s3cret",
                             "postgresql://:s3cret@host/db",
                             "POSTGRESQL://ME:s3cret@HOST/DB",
                             "mysql://me:s3cret@host/db",
                             "mysql://host/db?password=s3cret",
                             "postgresql://me@host/db?password=s3cret",
                             "postgresql://me@host/db?PASSWORD=s3cret",
                             "postgresql://me@host/db?p%61ssword=s3cret",
                             "postgresql://me@host/db?connect_timeout=3&password=s3cret",
                             "postgresql://me@host/db?sslpassword=s3cret&x=y",
                             "postgresql://me@host/db#password=s3cret",
                             "postgresql://me@host/a/b?password=s3cret",
                             "postgresql:/me:s3cret@host/db",
                             "postgresql:me:s3cret@host/db",
                             "postgresql:%2F%2Fme:s3cret@host/db",
                             "oracle://scott:s3cret@host/db",
                             "oracle://host/db?pwd=s3cret",
                             "odbc:DSN=x;PWD=s3cret",
                             "odbc:DSN=x;pwd = s3cret",
                             "odbc:DSN=x;Password=s3cret",
                             "odbc:Password={a;s3cret};DSN=x",
                             "ODBC:DSN=x;PASSWORD=s3cret;UID=me",
                             "odbc:DSN=x;P%57D=s3cret",
                             "host=h password=s3cret dbname=d",
                             "/srv/x.db?key=s3cret"}) {
        EXPECT_FALSE(nuvo::withoutPasswords(u(name)).contains(u("s3cret"))) << name;
        const QString error = refusal(u(name));
        EXPECT_NE(error, QString()) << name;
        EXPECT_FALSE(error.contains(u("s3cret"), Qt::CaseInsensitive)) << name << ": " << error.toStdString();
    }
}

TEST(DatabaseNames, WithoutAPasswordAreShownAsTheyAre)
{
    for (const char *name : {"postgresql://me@host:5432/db", "postgresql://host:5432", "postgresql://[::1]:5432/db",
                             "mysql://me@host/db", "postgresql://me@host/db?connect_timeout=3&read_timeout=4",
                             "odbc:Sales", "odbc:DSN=x;UID=me", "/srv/data/a:b@c.db", "file:x.db", "C:\\x@y.db",
                             "my data.db", "registered", "it's \"x\".db"})
        EXPECT_EQ(nuvo::withoutPasswords(u(name)), u(name));
    EXPECT_EQ(nuvo::withoutPasswords(u("postgresql://me:x@host:5432/db")), u("postgresql://me:…@host:5432/db"));
    EXPECT_EQ(nuvo::withoutPasswords(u("postgresql://me@h/db?a=b&password=x&c=d")),
              u("postgresql://me@h/db?a=b&password=…"));
}

TEST(DatabaseNames, OfServersSayWhatIsWrongWithThem)
{
    EXPECT_EQ(refusal(u("postgresql://me:geheim@host:5432/db")),
              u("A password is not taken from the name of a database (postgresql://me:…@host:5432): use the driver's "
                "own means, a password file or a service file."));
    EXPECT_EQ(refusal(u("postgresql://me@host/db?password=x")),
              u("A password is not taken from the name of a database (postgresql://me@host/db?password=…): use the "
                "driver's own means, a password file or a service file."));
    EXPECT_EQ(refusal(u("postgresql://me@host:port/db")),
              u("Cannot open \"postgresql://me@host:port/db\": \"port\" is no port."));
    EXPECT_EQ(refusal(u("postgresql://me@host:0/db")),
              u("Cannot open \"postgresql://me@host:0/db\": \"0\" is no port."));
    EXPECT_EQ(refusal(u("postgresql://me:word/db")),
              u("Cannot open \"postgresql://me:…\": what follows the colon is no port."));
    EXPECT_EQ(refusal(u("postgresql://me@host/db?sslmode=require")),
              u("Cannot open \"postgresql://me@host/db?sslmode=require\": only connect_timeout and read_timeout are "
                "options of a server's address."));
    EXPECT_EQ(
        refusal(u("postgresql://me@host/db/x")),
        u("Cannot open \"postgresql://me@host/db/x\": only a database name and options may follow the server."));
    for (const char *value : {"0", "-1", "x", "", "1.5", "86401"})
        EXPECT_EQ(refusal(u("postgresql://me@host/db?read_timeout=") + u(value)),
                  u("Cannot open \"postgresql://me@host/db?read_timeout=%1\": read_timeout is a number of whole "
                    "seconds from 1 to 86400.")
                      .arg(u(value)));
}
