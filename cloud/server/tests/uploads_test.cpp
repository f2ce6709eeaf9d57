/*
 * Checks the decoding of base64 uploads and the naming of image and audio types from their first
 * bytes. Bytes of no known type give an empty name.
 */
#include <gtest/gtest.h>

#include "uploads.hpp"

using namespace kc;

TEST(Uploads, Base64WithOrWithoutDataUrl) {
  EXPECT_EQ(uploads::decode_base64("aGVsbG8="), "hello");
  // Padding may be missing, but nothing may follow it once present.
  EXPECT_EQ(uploads::decode_base64("aGVsbG8"), "hello");
  EXPECT_EQ(uploads::decode_base64("data:image/png;base64,aGVs\nbG8="), "hello");
  EXPECT_FALSE(uploads::decode_base64("aGVs*bG8="));
  EXPECT_FALSE(uploads::decode_base64("aGVsbG8=x"));
  EXPECT_FALSE(uploads::decode_base64("data:text/plain,hello"));
}

TEST(Uploads, TypeFromTheBytesNotTheName) {
  EXPECT_EQ(uploads::image_type(std::string("\xFF\xD8\xFF\xE0", 4)), "image/jpeg");
  EXPECT_EQ(uploads::image_type(std::string("\x89PNG\r\n\x1A\n....", 12)), "image/png");
  EXPECT_EQ(uploads::image_type("<svg onload=alert(1)>"), "");
  EXPECT_EQ(uploads::image_type("RIFF\x10\0\0\0WAVE"), "");
  EXPECT_EQ(uploads::audio_type(std::string("\x1A\x45\xDF\xA3\x9F", 5)), "audio/webm");
  // The explicit length keeps the leading zero bytes, and the split literal stops the f from being
  // read as part of the hex escape.
  EXPECT_EQ(uploads::audio_type(std::string("\0\0\0\x20""ftypM4A ", 12)), "audio/mp4");
  EXPECT_EQ(uploads::audio_type("<html>"), "");
}
