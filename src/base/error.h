#pragma once

#include <QString>
#include <exception>

// An error that ends the running event handler and is shown in the error box.
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A file that could not be opened for reading.
class EFOpenError : public Error
{
public:
    using Error::Error;
};

// A picture that the JPEG decoder refused.
class EJPEGException : public Error
{
public:
    using Error::Error;
};

// A failure of a text-file operation, carrying the message of its cause.
class EInOutError : public Error
{
public:
    using Error::Error;
};
