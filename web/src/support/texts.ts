// Texts of the support screens, in the three languages.
import { addTranslations } from '../core/i18n';

const en = {
  support: {
    title: 'Support', ownersOnly: 'Support is available for store owners only.',
    home: {
      assistant: 'Ask AI Assistant', assistantNote: 'Get instant answers about Kestrova', tutorials: 'Video Tutorials',
      tutorialsNote: 'Step-by-step video guides for billing, stock, POS & setup', tickets: 'My Support Tickets', ticketsNote: 'View your conversations with our team',
      unread: '{{count}} unread',
    },
    list: { title: 'My Tickets', refresh: 'Refresh', newTicket: 'New Ticket', empty: 'No support tickets yet. Tap New Ticket if you need help.', failed: 'Failed to load tickets', back: 'Back' },
    status: { open: 'Open', in_progress: 'In Progress', closed: 'Closed' },
    category: { billing: 'Billing', technical: 'Technical', feature_request: 'Feature Request', other: 'Other' },
    form: {
      subject: 'Subject', subjectHint: 'Brief description of your issue', category: 'Category', message: 'Message', messageHint: 'Describe your issue in detail...',
      fill: 'Please fill in all fields.', send: 'Send Ticket', sending: 'Sending...', failed: 'Failed to submit ticket',
      sent: 'Ticket submitted! We will notify you by email when we reply — open Support → My Tickets in the app.',
    },
    chat: {
      failed: 'Failed to load conversation', closed: 'This ticket is closed. Open a new ticket if you need further help.', reply: 'Type your reply...',
      attach: 'Attach image', onlyImages: 'Only images can be attached here. Use the mic to send a voice message.', tooLarge: 'File too large. Max 10 MB allowed.',
      remove: 'Remove', send: 'Send', sendImage: 'Send Image', sending: 'Sending...', sendFailed: 'Failed to send', support: 'Support team', you: 'You',
      image: 'Picture sent with the ticket',
    },
    voice: {
      record: 'Record voice message', stop: 'Stop and send', seconds: '{{s}} s',
      insecure: 'Voice recording needs a secure connection (HTTPS). Use the installed Kestrova app, or open the site with https:// instead of http://.',
      noMic: 'Microphone access is not available in this browser. Try the Kestrova app or update Safari/Chrome.',
      noRecorder: 'Voice recording is not supported in this browser. Try the Kestrova app or a newer browser.',
      tooShort: 'Recording too short. Tap mic, speak, then tap stop to send.', tooLong: 'Voice message too long. Max 10 MB allowed.',
      sendFailed: 'Could not send voice message', micFailed: 'Could not access microphone. Please allow mic permission in your browser or app settings.',
      unavailable: 'Voice message unavailable', noData: 'No audio data received', empty: 'Voice file is empty', play: 'Voice message',
    },
  },
};

const hi = {
  support: {
    title: 'सहायता', ownersOnly: 'सहायता केवल दुकान मालिकों के लिए उपलब्ध है।',
    home: {
      assistant: 'AI सहायक से पूछें', assistantNote: 'Kestrova के बारे में तुरंत जवाब पाएँ', tutorials: 'वीडियो ट्यूटोरियल',
      tutorialsNote: 'बिलिंग, स्टॉक, POS और सेटअप के लिए चरण-दर-चरण वीडियो', tickets: 'मेरे सहायता टिकट', ticketsNote: 'हमारी टीम से अपनी बातचीत देखें',
      unread: '{{count}} अपठित',
    },
    list: { title: 'मेरे टिकट', refresh: 'रीफ़्रेश', newTicket: 'नया टिकट', empty: 'अभी कोई सहायता टिकट नहीं है। मदद चाहिए तो नया टिकट दबाएँ।', failed: 'टिकट लोड नहीं हो सके', back: 'वापस' },
    status: { open: 'खुला', in_progress: 'जारी', closed: 'बंद' },
    category: { billing: 'बिलिंग', technical: 'तकनीकी', feature_request: 'नई सुविधा का अनुरोध', other: 'अन्य' },
    form: {
      subject: 'विषय', subjectHint: 'अपनी समस्या का छोटा विवरण', category: 'श्रेणी', message: 'संदेश', messageHint: 'अपनी समस्या विस्तार से बताएँ...',
      fill: 'कृपया सभी फ़ील्ड भरें।', send: 'टिकट भेजें', sending: 'भेजा जा रहा है...', failed: 'टिकट जमा नहीं हो सका',
      sent: 'टिकट जमा हो गया! जवाब देने पर हम ईमेल से बताएँगे — ऐप में सहायता → मेरे टिकट खोलें।',
    },
    chat: {
      failed: 'बातचीत लोड नहीं हो सकी', closed: 'यह टिकट बंद है। और मदद चाहिए तो नया टिकट खोलें।', reply: 'अपना जवाब लिखें...',
      attach: 'चित्र जोड़ें', onlyImages: 'यहाँ केवल चित्र जोड़े जा सकते हैं। आवाज़ संदेश के लिए माइक इस्तेमाल करें।', tooLarge: 'फ़ाइल बहुत बड़ी है। अधिकतम 10 MB।',
      remove: 'हटाएँ', send: 'भेजें', sendImage: 'चित्र भेजें', sending: 'भेजा जा रहा है...', sendFailed: 'भेजा नहीं जा सका', support: 'सहायता टीम', you: 'आप',
      image: 'टिकट के साथ भेजा गया चित्र',
    },
    voice: {
      record: 'आवाज़ संदेश रिकॉर्ड करें', stop: 'रोकें और भेजें', seconds: '{{s}} से.',
      insecure: 'आवाज़ रिकॉर्डिंग के लिए सुरक्षित कनेक्शन (HTTPS) चाहिए। इंस्टॉल किया Kestrova ऐप इस्तेमाल करें, या साइट http:// की जगह https:// से खोलें।',
      noMic: 'इस ब्राउज़र में माइक्रोफ़ोन उपलब्ध नहीं है। Kestrova ऐप आज़माएँ या Safari/Chrome अपडेट करें।',
      noRecorder: 'इस ब्राउज़र में आवाज़ रिकॉर्डिंग नहीं होती। Kestrova ऐप या नया ब्राउज़र आज़माएँ।',
      tooShort: 'रिकॉर्डिंग बहुत छोटी है। माइक दबाएँ, बोलें, फिर भेजने के लिए रोकें दबाएँ।', tooLong: 'आवाज़ संदेश बहुत लंबा है। अधिकतम 10 MB।',
      sendFailed: 'आवाज़ संदेश नहीं भेजा जा सका', micFailed: 'माइक्रोफ़ोन नहीं खुला। ब्राउज़र या ऐप सेटिंग में माइक की अनुमति दें।',
      unavailable: 'आवाज़ संदेश उपलब्ध नहीं', noData: 'कोई ऑडियो डेटा नहीं मिला', empty: 'आवाज़ फ़ाइल खाली है', play: 'आवाज़ संदेश',
    },
  },
};

const kn = {
  support: {
    title: 'ಸಹಾಯ', ownersOnly: 'ಸಹಾಯ ಅಂಗಡಿ ಮಾಲೀಕರಿಗೆ ಮಾತ್ರ ಲಭ್ಯವಿದೆ.',
    home: {
      assistant: 'AI ಸಹಾಯಕನನ್ನು ಕೇಳಿ', assistantNote: 'Kestrova ಬಗ್ಗೆ ತಕ್ಷಣ ಉತ್ತರ ಪಡೆಯಿರಿ', tutorials: 'ವೀಡಿಯೊ ಟ್ಯುಟೋರಿಯಲ್‌ಗಳು',
      tutorialsNote: 'ಬಿಲ್ಲಿಂಗ್, ಸ್ಟಾಕ್, POS ಮತ್ತು ಸೆಟಪ್‌ಗೆ ಹಂತ ಹಂತದ ವೀಡಿಯೊಗಳು', tickets: 'ನನ್ನ ಸಹಾಯ ಟಿಕೆಟ್‌ಗಳು', ticketsNote: 'ನಮ್ಮ ತಂಡದೊಂದಿಗಿನ ಸಂಭಾಷಣೆಗಳನ್ನು ನೋಡಿ',
      unread: '{{count}} ಓದದ',
    },
    list: { title: 'ನನ್ನ ಟಿಕೆಟ್‌ಗಳು', refresh: 'ರಿಫ್ರೆಶ್', newTicket: 'ಹೊಸ ಟಿಕೆಟ್', empty: 'ಇನ್ನೂ ಸಹಾಯ ಟಿಕೆಟ್‌ಗಳಿಲ್ಲ. ಸಹಾಯ ಬೇಕಾದರೆ ಹೊಸ ಟಿಕೆಟ್ ಒತ್ತಿರಿ.', failed: 'ಟಿಕೆಟ್‌ಗಳನ್ನು ಲೋಡ್ ಮಾಡಲಾಗಲಿಲ್ಲ', back: 'ಹಿಂದೆ' },
    status: { open: 'ತೆರೆದಿದೆ', in_progress: 'ಪ್ರಗತಿಯಲ್ಲಿದೆ', closed: 'ಮುಚ್ಚಲಾಗಿದೆ' },
    category: { billing: 'ಬಿಲ್ಲಿಂಗ್', technical: 'ತಾಂತ್ರಿಕ', feature_request: 'ಹೊಸ ವೈಶಿಷ್ಟ್ಯ ವಿನಂತಿ', other: 'ಇತರೆ' },
    form: {
      subject: 'ವಿಷಯ', subjectHint: 'ನಿಮ್ಮ ಸಮಸ್ಯೆಯ ಸಂಕ್ಷಿಪ್ತ ವಿವರ', category: 'ವರ್ಗ', message: 'ಸಂದೇಶ', messageHint: 'ನಿಮ್ಮ ಸಮಸ್ಯೆಯನ್ನು ವಿವರವಾಗಿ ತಿಳಿಸಿ...',
      fill: 'ದಯವಿಟ್ಟು ಎಲ್ಲಾ ಕ್ಷೇತ್ರಗಳನ್ನು ತುಂಬಿರಿ.', send: 'ಟಿಕೆಟ್ ಕಳುಹಿಸಿ', sending: 'ಕಳುಹಿಸಲಾಗುತ್ತಿದೆ...', failed: 'ಟಿಕೆಟ್ ಸಲ್ಲಿಸಲಾಗಲಿಲ್ಲ',
      sent: 'ಟಿಕೆಟ್ ಸಲ್ಲಿಸಲಾಗಿದೆ! ಉತ್ತರಿಸಿದಾಗ ಇಮೇಲ್ ಮೂಲಕ ತಿಳಿಸುತ್ತೇವೆ — ಆ್ಯಪ್‌ನಲ್ಲಿ ಸಹಾಯ → ನನ್ನ ಟಿಕೆಟ್‌ಗಳು ತೆರೆಯಿರಿ.',
    },
    chat: {
      failed: 'ಸಂಭಾಷಣೆ ಲೋಡ್ ಆಗಲಿಲ್ಲ', closed: 'ಈ ಟಿಕೆಟ್ ಮುಚ್ಚಲಾಗಿದೆ. ಇನ್ನಷ್ಟು ಸಹಾಯ ಬೇಕಾದರೆ ಹೊಸ ಟಿಕೆಟ್ ತೆರೆಯಿರಿ.', reply: 'ನಿಮ್ಮ ಉತ್ತರ ಬರೆಯಿರಿ...',
      attach: 'ಚಿತ್ರ ಸೇರಿಸಿ', onlyImages: 'ಇಲ್ಲಿ ಚಿತ್ರಗಳನ್ನು ಮಾತ್ರ ಸೇರಿಸಬಹುದು. ಧ್ವನಿ ಸಂದೇಶಕ್ಕೆ ಮೈಕ್ ಬಳಸಿ.', tooLarge: 'ಫೈಲ್ ತುಂಬಾ ದೊಡ್ಡದು. ಗರಿಷ್ಠ 10 MB.',
      remove: 'ತೆಗೆದುಹಾಕಿ', send: 'ಕಳುಹಿಸಿ', sendImage: 'ಚಿತ್ರ ಕಳುಹಿಸಿ', sending: 'ಕಳುಹಿಸಲಾಗುತ್ತಿದೆ...', sendFailed: 'ಕಳುಹಿಸಲಾಗಲಿಲ್ಲ', support: 'ಸಹಾಯ ತಂಡ', you: 'ನೀವು',
      image: 'ಟಿಕೆಟ್‌ನೊಂದಿಗೆ ಕಳುಹಿಸಿದ ಚಿತ್ರ',
    },
    voice: {
      record: 'ಧ್ವನಿ ಸಂದೇಶ ರೆಕಾರ್ಡ್ ಮಾಡಿ', stop: 'ನಿಲ್ಲಿಸಿ ಕಳುಹಿಸಿ', seconds: '{{s}} ಸೆ.',
      insecure: 'ಧ್ವನಿ ರೆಕಾರ್ಡಿಂಗ್‌ಗೆ ಸುರಕ್ಷಿತ ಸಂಪರ್ಕ (HTTPS) ಬೇಕು. ಇನ್‌ಸ್ಟಾಲ್ ಮಾಡಿದ Kestrova ಆ್ಯಪ್ ಬಳಸಿ, ಅಥವಾ ಸೈಟ್ ಅನ್ನು http:// ಬದಲು https:// ಮೂಲಕ ತೆರೆಯಿರಿ.',
      noMic: 'ಈ ಬ್ರೌಸರ್‌ನಲ್ಲಿ ಮೈಕ್ರೊಫೋನ್ ಲಭ್ಯವಿಲ್ಲ. Kestrova ಆ್ಯಪ್ ಪ್ರಯತ್ನಿಸಿ ಅಥವಾ Safari/Chrome ಅಪ್‌ಡೇಟ್ ಮಾಡಿ.',
      noRecorder: 'ಈ ಬ್ರೌಸರ್‌ನಲ್ಲಿ ಧ್ವನಿ ರೆಕಾರ್ಡಿಂಗ್ ಬೆಂಬಲವಿಲ್ಲ. Kestrova ಆ್ಯಪ್ ಅಥವಾ ಹೊಸ ಬ್ರೌಸರ್ ಪ್ರಯತ್ನಿಸಿ.',
      tooShort: 'ರೆಕಾರ್ಡಿಂಗ್ ತುಂಬಾ ಚಿಕ್ಕದು. ಮೈಕ್ ಒತ್ತಿ, ಮಾತನಾಡಿ, ನಂತರ ಕಳುಹಿಸಲು ನಿಲ್ಲಿಸಿ ಒತ್ತಿರಿ.', tooLong: 'ಧ್ವನಿ ಸಂದೇಶ ತುಂಬಾ ಉದ್ದ. ಗರಿಷ್ಠ 10 MB.',
      sendFailed: 'ಧ್ವನಿ ಸಂದೇಶ ಕಳುಹಿಸಲಾಗಲಿಲ್ಲ', micFailed: 'ಮೈಕ್ರೊಫೋನ್ ತೆರೆಯಲಾಗಲಿಲ್ಲ. ಬ್ರೌಸರ್ ಅಥವಾ ಆ್ಯಪ್ ಸೆಟ್ಟಿಂಗ್‌ಗಳಲ್ಲಿ ಮೈಕ್ ಅನುಮತಿ ನೀಡಿ.',
      unavailable: 'ಧ್ವನಿ ಸಂದೇಶ ಲಭ್ಯವಿಲ್ಲ', noData: 'ಯಾವುದೇ ಆಡಿಯೊ ಡೇಟಾ ಸಿಗಲಿಲ್ಲ', empty: 'ಧ್ವನಿ ಫೈಲ್ ಖಾಲಿಯಾಗಿದೆ', play: 'ಧ್ವನಿ ಸಂದೇಶ',
    },
  },
};

addTranslations({ en, hi, kn });
