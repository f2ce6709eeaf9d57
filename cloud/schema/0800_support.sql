-- The support service behind /wp-json/kestrova/v1: tickets and their messages, the files sent with
-- them, the assistant's conversations, the FAQ with its votes and the video tutorials. Outside the
-- public schema, so neither REST nor change events reach them: only the server, as service_role,
-- reads and writes them, after it has learned the owner from the caller's access token.

CREATE SCHEMA IF NOT EXISTS kestrova_support;
REVOKE ALL ON SCHEMA kestrova_support FROM PUBLIC, anon, authenticated;
GRANT USAGE ON SCHEMA kestrova_support TO service_role;

CREATE TABLE IF NOT EXISTS kestrova_support.tickets (
  id           bigserial PRIMARY KEY,
  owner_id     uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  owner_email  text NOT NULL DEFAULT '',
  store_name   text NOT NULL DEFAULT '',
  subject      text NOT NULL CHECK (length(btrim(subject)) BETWEEN 1 AND 300),
  category     text NOT NULL DEFAULT 'technical' CHECK (category IN ('billing', 'technical', 'feature_request', 'other')),
  status       text NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'in_progress', 'closed')),
  owner_unread integer NOT NULL DEFAULT 0 CHECK (owner_unread >= 0),
  created_at   timestamptz NOT NULL DEFAULT now(),
  updated_at   timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS support_tickets_owner ON kestrova_support.tickets (owner_id, updated_at DESC);

CREATE TABLE IF NOT EXISTS kestrova_support.media (
  id         uuid PRIMARY KEY DEFAULT gen_random_uuid(),
  ticket_id  bigint NOT NULL REFERENCES kestrova_support.tickets (id) ON DELETE CASCADE,
  kind       text NOT NULL CHECK (kind IN ('image', 'audio')),
  mime_type  text NOT NULL,
  filename   text NOT NULL DEFAULT 'upload.bin',
  bytes      bytea NOT NULL CHECK (length(bytes) BETWEEN 1 AND 10485760),
  created_at timestamptz NOT NULL DEFAULT now()
);

CREATE TABLE IF NOT EXISTS kestrova_support.messages (
  id              bigserial PRIMARY KEY,
  ticket_id       bigint NOT NULL REFERENCES kestrova_support.tickets (id) ON DELETE CASCADE,
  sender_type     text NOT NULL CHECK (sender_type IN ('owner', 'admin')),
  message         text NOT NULL DEFAULT '' CHECK (length(message) <= 20000),
  media_id        uuid REFERENCES kestrova_support.media (id) ON DELETE SET NULL,
  attachment_type text CHECK (attachment_type IN ('image', 'audio')),
  created_at      timestamptz NOT NULL DEFAULT now(),
  CHECK (message <> '' OR media_id IS NOT NULL)
);
CREATE INDEX IF NOT EXISTS support_messages_ticket ON kestrova_support.messages (ticket_id, id);

CREATE TABLE IF NOT EXISTS kestrova_support.assistant_messages (
  id         bigserial PRIMARY KEY,
  owner_id   uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  role       text NOT NULL CHECK (role IN ('user', 'assistant')),
  content    text NOT NULL CHECK (length(content) <= 8000),
  created_at timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS support_assistant_owner ON kestrova_support.assistant_messages (owner_id, id);

CREATE TABLE IF NOT EXISTS kestrova_support.faqs (
  id          bigserial PRIMARY KEY,
  question    text NOT NULL,
  answer      text NOT NULL,
  question_hi text NOT NULL DEFAULT '',
  answer_hi   text NOT NULL DEFAULT '',
  question_kn text NOT NULL DEFAULT '',
  answer_kn   text NOT NULL DEFAULT '',
  category    text NOT NULL DEFAULT '',
  sort_order  integer NOT NULL DEFAULT 99
);

-- One vote per owner and entry; the counts are read from here, so they cannot drift.
CREATE TABLE IF NOT EXISTS kestrova_support.faq_votes (
  faq_id   bigint NOT NULL REFERENCES kestrova_support.faqs (id) ON DELETE CASCADE,
  owner_id uuid NOT NULL REFERENCES auth.users (id) ON DELETE CASCADE,
  vote     text NOT NULL CHECK (vote IN ('helpful', 'not')),
  PRIMARY KEY (faq_id, owner_id)
);

CREATE TABLE IF NOT EXISTS kestrova_support.tutorials (
  id          bigserial PRIMARY KEY,
  title       text NOT NULL,
  description text NOT NULL DEFAULT '',
  category    text NOT NULL DEFAULT '',
  url         text NOT NULL CHECK (url ~* '^https?://'),
  thumbnail   text NOT NULL DEFAULT '' CHECK (thumbnail = '' OR thumbnail ~* '^https?://'),
  sort_order  integer NOT NULL DEFAULT 99,
  updated_at  timestamptz NOT NULL DEFAULT now()
);

GRANT ALL ON ALL TABLES IN SCHEMA kestrova_support TO service_role;
GRANT ALL ON ALL SEQUENCES IN SCHEMA kestrova_support TO service_role;

INSERT INTO kestrova_support.faqs (id, question, answer, question_hi, answer_hi, question_kn, answer_kn, category, sort_order)
VALUES
  (1, 'How do I create a bill?', 'Open Billing, add products by search or barcode scan, choose the customer and payment, then tap Save or Print.',
   'बिल कैसे बनाएँ?', 'बिलिंग खोलें, खोज या बारकोड स्कैन से सामान जोड़ें, ग्राहक और भुगतान चुनें, फिर सेव या प्रिंट दबाएँ।',
   'ಬಿಲ್ ಹೇಗೆ ಮಾಡುವುದು?', 'ಬಿಲ್ಲಿಂಗ್ ತೆರೆಯಿರಿ, ಹುಡುಕಾಟ ಅಥವಾ ಬಾರ್‌ಕೋಡ್ ಸ್ಕ್ಯಾನ್ ಮೂಲಕ ವಸ್ತುಗಳನ್ನು ಸೇರಿಸಿ, ಗ್ರಾಹಕ ಮತ್ತು ಪಾವತಿ ಆರಿಸಿ, ನಂತರ ಉಳಿಸಿ ಅಥವಾ ಮುದ್ರಿಸಿ ಒತ್ತಿರಿ.',
   'Billing', 1),
  (2, 'How do I add products to my stock?', 'Open Inventory and tap Add Product, or import many at once with Scan Bill or Smart Paste.',
   'स्टॉक में सामान कैसे जोड़ें?', 'इन्वेंटरी खोलें और प्रोडक्ट जोड़ें दबाएँ, या बिल स्कैन या स्मार्ट पेस्ट से एक साथ कई जोड़ें।',
   'ಸ್ಟಾಕ್‌ಗೆ ವಸ್ತುಗಳನ್ನು ಹೇಗೆ ಸೇರಿಸುವುದು?', 'ಇನ್ವೆಂಟರಿ ತೆರೆದು ಪ್ರಾಡಕ್ಟ್ ಸೇರಿಸಿ ಒತ್ತಿರಿ, ಅಥವಾ ಬಿಲ್ ಸ್ಕ್ಯಾನ್ ಅಥವಾ ಸ್ಮಾರ್ಟ್ ಪೇಸ್ಟ್‌ನಿಂದ ಒಮ್ಮೆಗೆ ಹಲವು ಸೇರಿಸಿ.',
   'Stock', 2),
  (3, 'How do I add a staff member?', 'Open Settings, then Users, and tap Add Staff. Give a name, a PIN and what they may do.',
   'स्टाफ़ कैसे जोड़ें?', 'सेटिंग्स में यूज़र्स खोलें और स्टाफ़ जोड़ें दबाएँ। नाम, पिन और अनुमतियाँ दें।',
   'ಸಿಬ್ಬಂದಿಯನ್ನು ಹೇಗೆ ಸೇರಿಸುವುದು?', 'ಸೆಟ್ಟಿಂಗ್ಸ್‌ನಲ್ಲಿ ಬಳಕೆದಾರರು ತೆರೆದು ಸಿಬ್ಬಂದಿ ಸೇರಿಸಿ ಒತ್ತಿರಿ. ಹೆಸರು, ಪಿನ್ ಮತ್ತು ಅನುಮತಿಗಳನ್ನು ನೀಡಿ.',
   'Staff', 3)
ON CONFLICT (id) DO NOTHING;
SELECT setval('kestrova_support.faqs_id_seq', greatest((SELECT max(id) FROM kestrova_support.faqs), 1));
